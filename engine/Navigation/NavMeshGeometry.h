#pragma once
// The triangles a navigation mesh is baked from, in world space: floors and the obstacles standing on
// them. Every solid is added as a closed convex hull whose triangles face outward, so the baker reads up-
// facing sides as floor whatever the handedness, rotation or (negative) scale of the source.
//
// Sources of a surface (Collect):
//   - every non-trigger, enabled collider on the root and its descendants, active or not (a hidden arena
//     or a wing not open yet is baked with the rest);
//   - not a collider that moves with a Rigidbody (on its object or an ancestor), nor one on an object
//     carrying a NavMeshAgent;
//   - not below a NavMeshModifier that leaves its subtree out (the moving gate, barriers that only keep
//     the player out), nor below another NavMeshSurface (it bakes its own subtree).
// Boxes are baked as boxes, spheres as the upright prism around them, capsules as the prism along their axis.
#include <cstddef>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Collider;
class GameObject;

class NavMeshGeometry {
 public:
  std::vector<float> vertices;  // x, y, z per vertex, metres, world space
  std::vector<int> triangles;   // three indices into vertices per triangle

  size_t TriangleCount() const { return triangles.size() / 3; }
  bool Empty() const { return triangles.empty(); }
  // World box around every vertex; (0, 0, 0) twice when empty.
  void Bounds(Vector3& min, Vector3& max) const;

  // A box of the given half sizes (metres) at center, turned by rotation.
  void AddBox(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);
  // A prism of `sides` sides around the segment center ± axis * halfLength (axis of unit length).
  void AddPrism(const Vector3& center, const Vector3& axis, float halfLength, float radius, int sides = 12);
  // One collider's shape at its transform's current placement.
  void AddCollider(const Collider& collider);
  // The sources below root, by the rules above.
  void Collect(const GameObject& root);

 private:
  // Adds a convex hull's triangles (indices into points), each turned to face away from inside.
  void AddHull(const std::vector<Vector3>& points, const std::vector<int>& hull, const Vector3& inside);
  void CollectBelow(const GameObject& object);
};

}  // namespace engine
