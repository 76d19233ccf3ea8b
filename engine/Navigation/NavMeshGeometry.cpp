/*
 * Turns colliders into the triangle soup that the baker reads. Collect walks a surface's object
 * tree and hands each accepted collider to AddCollider, which reduces it to a world-space box or
 * prism. Both shapes end in AddHull, which appends to the shared vertices and triangles arrays and
 * sets the winding. Calls add up, so several surfaces can be collected into one geometry.
 */
#include "engine/Navigation/NavMeshGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Navigation/NavMeshModifier.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Any unit vector at right angles to axis.
Vector3 Perpendicular(const Vector3& axis) {
  // An axis near vertical is crossed with x instead of y: crossing two nearly parallel vectors
  // gives almost zero, which normalize cannot turn into a direction.
  const Vector3 other = std::abs(axis.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
  return glm::normalize(glm::cross(axis, other));
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void NavMeshGeometry::Bounds(Vector3& min, Vector3& max) const {
  if (vertices.empty()) {
    min = max = Vector3(0);
    return;
  }
  min = max = Vector3(vertices[0], vertices[1], vertices[2]);
  for (size_t i = 0; i < vertices.size(); i += 3) {
    const Vector3 p(vertices[i], vertices[i + 1], vertices[i + 2]);
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
}

// Needs a convex hull with inside strictly within it, because the winding test compares each face
// against that one point. All points are checked before anything is appended, so a rejected hull
// leaves the arrays as they were.
void NavMeshGeometry::AddHull(const std::vector<Vector3>& points, const std::vector<int>& hull, const Vector3& inside) {
  for (const Vector3& p : points)
    if (!Finite(p)) return;  // a source with a size that is not finite is left out
  // Read before the points go in: hull indices count from 0 within this shape and are shifted by
  // the vertices already stored.
  const int base = static_cast<int>(vertices.size() / 3);
  for (const Vector3& p : points) vertices.insert(vertices.end(), {p.x, p.y, p.z});
  for (size_t i = 0; i + 2 < hull.size(); i += 3) {
    int a = hull[i], b = hull[i + 1], c = hull[i + 2];
    const Vector3 normal = glm::cross(points[b] - points[a], points[c] - points[a]);
    const Vector3 centroid = (points[a] + points[b] + points[c]) / 3.0f;
    // A normal pointing back towards inside means the triangle is wound inward; swapping two
    // corners reverses it.
    if (glm::dot(normal, centroid - inside) < 0) std::swap(b, c);
    triangles.insert(triangles.end(), {base + a, base + b, base + c});
  }
}

void NavMeshGeometry::AddBox(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents) {
  std::vector<Vector3> corners;
  corners.reserve(8);
  // Bits 0, 1 and 2 of i choose the sign on x, y and z, so corner 5 is (+, -, +). The faces table
  // relies on this numbering.
  for (int i = 0; i < 8; ++i) {
    const Vector3 sign(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
    corners.push_back(center + rotation * (sign * halfExtents));
  }
  // Two triangles per face; AddHull turns them outward.
  static const std::vector<int> faces = {0, 1, 3, 0, 3, 2, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                         2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 3, 7, 1, 7, 5};
  AddHull(corners, faces, center);
}

void NavMeshGeometry::AddPrism(const Vector3& center, const Vector3& axis, float halfLength, float radius, int sides) {
  sides = std::max(sides, 3);
  const Vector3 u = Perpendicular(axis);
  const Vector3 v = glm::cross(axis, u);
  // Pushes the corners out until the middle of each side touches the circle: 12 sides and radius 1
  // give 1 / cos(15°), about 1.035.
  const float outer = radius / std::cos(kPi / static_cast<float>(sides));  // the polygon holds the circle
  std::vector<Vector3> points;
  points.reserve(2 * sides + 2);
  for (int end = 0; end < 2; ++end) {
    const Vector3 c = center + axis * (end ? halfLength : -halfLength);
    for (int i = 0; i < sides; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
      points.push_back(c + (u * std::cos(a) + v * std::sin(a)) * outer);
    }
    points.push_back(c);  // centre of the cap, for its fan
  }
  // Each end stores its ring and then its cap centre. With 12 sides, ring A is 0 to 11, capA 12,
  // ring B 13 to 24 and capB 25.
  const int capA = sides, ringB = sides + 1, capB = 2 * sides + 1;
  std::vector<int> hull;
  for (int i = 0; i < sides; ++i) {
    const int j = (i + 1) % sides;
    hull.insert(hull.end(), {i, j, ringB + j, i, ringB + j, ringB + i});  // side
    hull.insert(hull.end(), {capA, i, j, capB, ringB + i, ringB + j});   // caps
  }
  AddHull(points, hull, center);
}

void NavMeshGeometry::AddCollider(const Collider& collider) {
  const Transform& t = *collider.transform;
  const Vector3 scale = glm::abs(t.lossyScale());
  const Quaternion rotation = t.rotation();
  // The offset takes the signed scale, so a mirrored object moves its centre to the other side;
  // the sizes below take the absolute one.
  const Vector3 center = t.position() + rotation * (collider.center * t.lossyScale());
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    AddBox(center, rotation, glm::abs(box->size) * scale * 0.5f);
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    const float r = std::abs(sphere->radius) * std::max({scale.x, scale.y, scale.z});
    AddPrism(center, Vector3(0, 1, 0), r, r);
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    const int axis = capsule->direction >= 0 && capsule->direction <= 2 ? capsule->direction : 1;
    Vector3 local(0);
    local[axis] = 1;
    const float r = std::abs(capsule->radius) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    // A capsule's height includes its round ends, so it is never shorter than its diameter.
    const float half = std::max(std::abs(capsule->height) * scale[axis] * 0.5f, r);
    AddPrism(center, glm::normalize(rotation * local), half, r);
  }
}

void NavMeshGeometry::Collect(const GameObject& root) {
  if (root.GetComponentInParent<Rigidbody>()) return;  // a surface that moves with a body bakes nothing
  CollectBelow(root);
}

void NavMeshGeometry::CollectBelow(const GameObject& object) {
  if (object.IsDestroyQueued()) return;
  if (const NavMeshModifier* m = object.GetComponent<NavMeshModifier>(); m && m->ignoreFromBuild) return;
  if (object.GetComponent<Rigidbody>()) return;
  // An agent's own colliders are skipped, yet its children are still visited.
  if (!object.GetComponent<NavMeshAgent>())
    for (const Collider* c : object.GetComponents<Collider>())
      if (c->IsEnabled() && !c->isTrigger) AddCollider(*c);
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    const GameObject& child = *object.ChildAt(i);
    if (!child.GetComponent<NavMeshSurface>()) CollectBelow(child);
  }
}

}  // namespace engine
