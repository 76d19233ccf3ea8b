#pragma once
// A capsule around center along one local axis: a cylinder with a half sphere on each end. Its height
// scales with the world scale along that axis, its radius with the larger of the two other axes. A height
// below twice the radius makes a sphere.
#include "engine/Physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;  // metres before scale
  float height = 2;     // end to end, caps included, metres before scale
  int direction = 1;    // local axis of the height: 0 X, 1 Y, 2 Z (others are logged and read as Y)

  void VisitFields(FieldVisitor& v) override;

 protected:
  ShapeKey Key() const override { return {radius, height, static_cast<float>(direction), 0}; }
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
};

}  // namespace engine
