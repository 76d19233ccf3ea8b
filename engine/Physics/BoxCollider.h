#pragma once
// A box around center, aligned with the object's axes; its size scales per axis with the world scale.
#include "engine/Physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  Vector3 size{1};  // full edge lengths in metres before scale

  void VisitFields(FieldVisitor& v) override;

 protected:
  ShapeKey Key() const override { return {size.x, size.y, size.z, 0}; }
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
};

}  // namespace engine
