/*
 * Generates each primitive and checks its size, centring, normals, winding and topology. The
 * per-triangle loop looks at the geometry alone; CheckEdges then looks at how triangles join,
 * after WeldByPosition has given vertices at the same place one shared corner number. Without that
 * welding, a seam would look like a hole.
 */
#include <cmath>
#include <map>
#include <tuple>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/Render/MeshGenerator.h"

using namespace engine::render;

namespace {

// Vertices that share a position are one corner: seams and poles split vertices only for their UVs.
std::vector<int> WeldByPosition(const MeshData& mesh) {
  // Positions are rounded to steps of 0.0001 so that rounding noise does not split a corner.
  // emplace leaves a known key's number alone, and a new key gets the current map size, so numbers
  // run 0, 1, 2 and so on.
  std::map<std::tuple<long, long, long>, int> ids;
  std::vector<int> corner;
  for (const Vertex& v : mesh.vertices) {
    auto key = std::make_tuple(std::lround(v.position.x * 1e4), std::lround(v.position.y * 1e4), std::lround(v.position.z * 1e4));
    corner.push_back(ids.emplace(key, static_cast<int>(ids.size())).first->second);
  }
  return corner;
}

// Each directed edge of a consistently wound surface appears once; closed means its reverse appears too.
struct EdgeCheck {
  bool consistent = true;
  bool closed = true;
};

EdgeCheck CheckEdges(const MeshData& mesh) {
  const std::vector<int> corner = WeldByPosition(mesh);
  // Counts directed edges: triangle 0, 1, 2 adds 0-1, 1-2 and 2-0.
  std::map<std::pair<int, int>, int> edges;
  for (size_t t = 0; t < mesh.indices.size(); t += 3)
    for (int k = 0; k < 3; ++k) ++edges[{corner[mesh.indices[t + k]], corner[mesh.indices[t + (k + 1) % 3]]}];
  EdgeCheck result;
  for (const auto& [edge, count] : edges) {
    // Two triangles running along an edge in the same direction mean that one is flipped or that
    // they overlap.
    if (count != 1) result.consistent = false;
    // An edge without its reverse has a triangle on one side only, which makes it a border, as
    // around Plane and Quad.
    if (!edges.count({edge.second, edge.first})) result.closed = false;
  }
  return result;
}

struct Case {
  MeshKind kind;
  bool closed;
  glm::vec3 size;  // extent of the bounding box
};

}  // namespace

TEST(RenderMeshGenerator, PrimitivesAreIndexedWoundOutwardWithUnitNormalsAndCommonSizes) {
  const Case cases[] = {
      {MeshKind::Cube, true, {1, 1, 1}},      {MeshKind::Sphere, true, {1, 1, 1}},
      {MeshKind::Capsule, true, {1, 2, 1}},   {MeshKind::Cylinder, true, {1, 2, 1}},
      {MeshKind::Plane, false, {10, 0, 10}},  {MeshKind::Quad, false, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(MeshKindName(c.kind)));
    const MeshData mesh = MeshGenerator::Generate(c.kind);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // Starts inside out, so the first vertex replaces both bounds.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const Vertex& v : mesh.vertices) {
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(hi[axis] - lo[axis], c.size[axis], 1e-4f) << "axis " << axis;
    // lo + hi is twice the centre of the box.
    EXPECT_NEAR(glm::length(lo + hi), 0.0f, 1e-4f) << "centred on the origin";

    int degenerate = 0, inward = 0;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
      ASSERT_LT(mesh.indices[t + 2], mesh.vertices.size());
      const Vertex& a = mesh.vertices[mesh.indices[t]];
      const Vertex& b = mesh.vertices[mesh.indices[t + 1]];
      const Vertex& d = mesh.vertices[mesh.indices[t + 2]];
      // The length is twice the triangle's area and the direction follows the winding.
      const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
      if (glm::length(face) < 1e-7f) ++degenerate;
      // Counter-clockwise seen from outside: the face normal agrees with the vertex normals.
      if (glm::dot(face, a.normal + b.normal + d.normal) <= 0.0f) ++inward;
    }
    EXPECT_EQ(degenerate, 0);
    EXPECT_EQ(inward, 0);

    const EdgeCheck edges = CheckEdges(mesh);
    EXPECT_TRUE(edges.consistent);
    EXPECT_EQ(edges.closed, c.closed);
  }
}
