#include "engine/Physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"

namespace engine {

static const bool registered = RegisterComponent<BoxCollider>("BoxCollider");

void BoxCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  v.Field("size", size);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
  const btVector3 half(CheckedSize(CheckedSize(size.x, "size.x") * std::abs(scale.x), "scaled size.x") * 0.5f,
                       CheckedSize(CheckedSize(size.y, "size.y") * std::abs(scale.y), "scaled size.y") * 0.5f,
                       CheckedSize(CheckedSize(size.z, "size.z") * std::abs(scale.z), "scaled size.z") * 0.5f);
  auto box = std::make_unique<btBoxShape>(half);
  // Bullet keeps the box's outer size and rounds its corners by the margin: keep it small for thin boxes.
  box->setMargin(std::min(box->getMargin(), half.minAxis() * 0.5f));
  return box;
}

}  // namespace engine
