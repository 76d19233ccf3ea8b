#pragma once
// A sphere around center; its radius scales with the largest axis of the object's world scale.
#include "engine/Physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;  // metres before scale

  void VisitFields(FieldVisitor& v) override;

 protected:
  ShapeKey Key() const override { return {radius, 0, 0, 0}; }
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
};

}  // namespace engine
