/*
 * Registers the sphere collider by name and turns its radius into a Bullet sphere sized for the
 * object's scale.
 */
#include "engine/Physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"

namespace engine {

static const bool registered = RegisterComponent<SphereCollider>("SphereCollider");

void SphereCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  v.Field("radius", radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
  // One radius has to cover all three axes, and mirrored axes count by size: scale (1, -3, 2)
  // gives s = 3.
  const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  return std::make_unique<btSphereShape>(CheckedSize(CheckedSize(radius, "radius") * s, "scaled radius"));
}

}  // namespace engine
