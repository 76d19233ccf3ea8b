/*
 * Builds indexed triangle meshes for the primitive shapes. Sphere, capsule and the side of the
 * cylinder are described as a profile of radius and height, which AddLathe turns around the Y
 * axis; AppendArc supplies the round profiles and AddDisc closes the cylinder. Cube, plane and
 * quad write their corners directly. The helpers append to a mesh passed in and take their base
 * index from its current vertex count, so several parts can go into one mesh one after the other.
 */
#include "engine/Render/MeshGenerator.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine::render {
namespace {

// A point of a profile turned around the Y axis: radius and height, and the normal in that plane.
struct ProfilePoint {
  // Distance from the Y axis. Exactly 0 marks a pole for AddLathe.
  float radius;
  float y;
  float normalRadius;
  float normalY;
};

// Index the next vertex will get. Read it before pushing the vertices that are to be addressed
// from it.
uint32_t Index(const MeshData& mesh) { return static_cast<uint32_t>(mesh.vertices.size()); }

void AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Surface of revolution from the top of the profile to its bottom. A point of radius 0 is a pole: its
// ring collapses to one vertex per segment and its band becomes a fan.
void AddLathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
  // Distance along the profile up to each point, so that V is spread by surface length and not by
  // point number.
  std::vector<float> v(profile.size(), 0.0f);
  for (size_t i = 1; i < profile.size(); ++i)
    v[i] = v[i - 1] + std::hypot(profile[i].radius - profile[i - 1].radius, profile[i].y - profile[i - 1].y);
  // A profile without length would otherwise divide by zero below.
  const float length = v.back() > 0.0f ? v.back() : 1.0f;

  const uint32_t first = Index(mesh);
  // One column more than segments: the last one repeats the position of the first but has u = 1
  // instead of 0, so the texture does not run backwards across the seam.
  const int columns = segments + 1;
  for (size_t i = 0; i < profile.size(); ++i) {
    const ProfilePoint& p = profile[i];
    const bool pole = p.radius == 0.0f;
    for (int j = 0; j < columns; ++j) {
      // A pole vertex takes the u of the middle of its segment, as it is the tip of a single
      // triangle. With 32 segments, pole column 0 gets 0.5 / 32. Pole rows keep the full column
      // count, so the index stride is the same for all rows.
      const float u = (static_cast<float>(j) + (pole ? 0.5f : 0.0f)) / static_cast<float>(segments);
      const float angle = glm::two_pi<float>() * u;
      const float s = std::sin(angle), c = std::cos(angle);
      Vertex vertex;
      vertex.position = {p.radius * s, p.y, p.radius * c};
      vertex.normal = glm::normalize(glm::vec3(p.normalRadius * s, p.normalY, p.normalRadius * c));
      vertex.uv = {u, 1.0f - v[i] / length};
      mesh.vertices.push_back(vertex);
    }
  }
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const bool topPole = profile[i].radius == 0.0f;
    const bool bottomPole = profile[i + 1].radius == 0.0f;
    for (int j = 0; j < segments; ++j) {
      // Seen from outside, a is top left, b below it, c to the right of b and d to the right of a.
      // With 32 segments a row has 33 vertices, so the first cell is first + 0, 33, 34 and 1.
      const uint32_t a = first + static_cast<uint32_t>(i * columns + j);
      const uint32_t b = a + columns, c = b + 1, d = a + 1;
      if (topPole && bottomPole) continue;
      // Next to a pole one of the two triangles of a cell would have no area, so only the other is
      // added.
      if (topPole) {
        AddTriangle(mesh, a, b, c);
      } else if (bottomPole) {
        AddTriangle(mesh, a, b, d);
      } else {
        AddTriangle(mesh, a, b, c);
        AddTriangle(mesh, a, c, d);
      }
    }
  }
}

// Flat disc facing up (+Y) or down, for the ends of the cylinder.
void AddDisc(MeshData& mesh, float radius, float y, bool up, int segments) {
  // The disc has its own vertices even where its rim meets the side, because the normals differ
  // there and the edge must stay hard.
  const uint32_t centre = Index(mesh);
  const float ny = up ? 1.0f : -1.0f;
  mesh.vertices.push_back(Vertex{{0.0f, y, 0.0f}, {0.0f, ny, 0.0f}, {0.5f, 0.5f}});
  // Runs to segments inclusive, so that p + 1 exists for the last triangle.
  for (int j = 0; j <= segments; ++j) {
    const float angle = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
    const float s = std::sin(angle), c = std::cos(angle);
    mesh.vertices.push_back(Vertex{{radius * s, y, radius * c}, {0.0f, ny, 0.0f}, {0.5f + 0.5f * s, 0.5f + 0.5f * c * ny}});
  }
  for (int j = 0; j < segments; ++j) {
    const uint32_t p = centre + 1 + static_cast<uint32_t>(j);
    // The rim runs from +Z towards +X, which is counter-clockwise seen from above; the lower disc
    // swaps two corners to face down.
    if (up)
      AddTriangle(mesh, centre, p, p + 1);
    else
      AddTriangle(mesh, centre, p + 1, p);
  }
}

// Quarter or half circle of profile points of a sphere of the given radius centred at height centreY,
// polar angle from `from` to `to` (0 = top pole, pi = bottom pole).
void AppendArc(std::vector<ProfilePoint>& profile, float radius, float centreY, float from, float to, int steps) {
  // Both ends are included, giving steps + 1 points; steps must be at least 1.
  for (int i = 0; i <= steps; ++i) {
    const float phi = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    float s = std::sin(phi);
    const float c = std::cos(phi);
    // The sine of pi as a float is not quite 0, and AddLathe recognises a pole only by a radius of
    // exactly 0.
    if (phi <= 0.0f || phi >= glm::pi<float>()) s = 0.0f;  // exact poles
    profile.push_back({radius * s, centreY + radius * c, s, c});
  }
}

}  // namespace

MeshData MeshGenerator::Generate(MeshKind kind) {
  switch (kind) {
    case MeshKind::Cube: return Cube();
    case MeshKind::Sphere: return Sphere();
    case MeshKind::Capsule: return Capsule();
    case MeshKind::Cylinder: return Cylinder();
    case MeshKind::Plane: return Plane();
    case MeshKind::Quad: return Quad();
  }
  // Reached only by a value outside the enum, such as one cast from a number.
  return Cube();
}

MeshData MeshGenerator::Cube() {
  MeshData mesh;
  struct Face {
    glm::vec3 normal, u, v;  // u x v == normal, so corners in u,v order wind counter-clockwise
  };
  const Face faces[] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  const glm::vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Faces share no vertices, since each corner needs the normal of its own face: 24 vertices and
  // 36 indices. For the +Z face, uv (0,0) lands at (-0.5, -0.5, 0.5).
  for (const Face& f : faces) {
    const uint32_t base = Index(mesh);
    for (const glm::vec2& uv : corners)
      mesh.vertices.push_back(Vertex{0.5f * f.normal + (uv.x - 0.5f) * f.u + (uv.y - 0.5f) * f.v, f.normal, uv});
    AddTriangle(mesh, base, base + 1, base + 2);
    AddTriangle(mesh, base, base + 2, base + 3);
  }
  return mesh;
}

MeshData MeshGenerator::Sphere(int segments, int rings) {
  segments = std::max(segments, 3);
  // A single ring would run from pole to pole, a band for which AddLathe adds no triangles. The
  // defaults of 32 segments and 16 rings give 17 * 33 = 561 vertices and 960 triangles.
  rings = std::max(rings, 2);
  std::vector<ProfilePoint> profile;
  AppendArc(profile, 0.5f, 0.0f, 0.0f, glm::pi<float>(), rings);
  MeshData mesh;
  AddLathe(mesh, profile, segments);
  return mesh;
}

MeshData MeshGenerator::Capsule(int segments, int capRings) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  std::vector<ProfilePoint> profile;
  // Two half spheres of radius 0.5 centred at y = +-0.5; the band between them is the straight side.
  AppendArc(profile, 0.5f, 0.5f, 0.0f, glm::half_pi<float>(), capRings);
  // Starts with the angle at which the upper arc ended, so the profile has two points of radius
  // 0.5, at y = 0.5 and y = -0.5, and AddLathe joins them into the side.
  AppendArc(profile, 0.5f, -0.5f, glm::half_pi<float>(), glm::pi<float>(), capRings);
  MeshData mesh;
  AddLathe(mesh, profile, segments);
  return mesh;
}

MeshData MeshGenerator::Cylinder(int segments) {
  segments = std::max(segments, 3);
  MeshData mesh;
  // Both profile points have a purely radial normal, so the side is shaded round along its full
  // height.
  AddLathe(mesh, {{0.5f, 1.0f, 1.0f, 0.0f}, {0.5f, -1.0f, 1.0f, 0.0f}}, segments);
  AddDisc(mesh, 0.5f, 1.0f, true, segments);
  AddDisc(mesh, 0.5f, -1.0f, false, segments);
  return mesh;
}

MeshData MeshGenerator::Plane(int cells) {
  cells = std::max(cells, 1);
  MeshData mesh;
  // Vertices per side, one more than cells: 10 cells make 11 x 11 vertices and 200 triangles.
  const int n = cells + 1;
  for (int k = 0; k < n; ++k) {
    for (int i = 0; i < n; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(cells);
      const float v = static_cast<float>(k) / static_cast<float>(cells);
      mesh.vertices.push_back(Vertex{{-5.0f + 10.0f * u, 0.0f, 5.0f - 10.0f * v}, {0, 1, 0}, {u, v}});
    }
  }
  for (int k = 0; k < cells; ++k) {
    for (int i = 0; i < cells; ++i) {
      // Rows are n vertices apart and go from z = 5 towards z = -5, so a, b, c, d is
      // counter-clockwise seen from above.
      const uint32_t a = static_cast<uint32_t>(k * n + i), b = a + 1, c = b + n, d = a + n;
      AddTriangle(mesh, a, b, c);
      AddTriangle(mesh, a, c, d);
    }
  }
  return mesh;
}

MeshData MeshGenerator::Quad() {
  MeshData mesh;
  const glm::vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const glm::vec2& uv : corners) mesh.vertices.push_back(Vertex{{uv.x - 0.5f, uv.y - 0.5f, 0.0f}, {0, 0, 1}, uv});
  AddTriangle(mesh, 0, 1, 2);
  AddTriangle(mesh, 0, 2, 3);
  return mesh;
}

}  // namespace engine::render
