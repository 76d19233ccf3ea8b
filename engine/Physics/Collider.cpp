/*
 * Ties a collider's enabled time to its world's physics: enabling registers it, disabling or
 * destroying takes it out. The Bullet shape is built later, by the physics, so the body and bounds
 * getters must also work before that and when the built state is out of date.
 */
#include "engine/Physics/Collider.h"

#include <cmath>
#include <string>

#include <btBulletCollisionCommon.h>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Physics/BulletMath.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/World.h"

namespace engine {

namespace {
constexpr float kMinSize = 1e-4f;  // metres; Bullet shapes need a positive size
}

Collider::Collider() = default;

Collider::~Collider() {
  // Without hooks (world teardown) the physics still holds this collider: take it out now.
  if (physics) physics->Unregister(*this);
  // Unregister clears physics but leaves knownBy set, so this link needs its own cut.
  if (knownBy) knownBy->Forget(*this);
}

void Collider::OnEnable() {
  if (gameObject && gameObject->world) PhysicsWorld::Of(*gameObject->world).Register(*this);
}

void Collider::OnDisable() {
  if (physics) physics->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // body is filled in when the collider is built; until then the hierarchy is searched.
  if (physics && !pending) return body;
  return physics ? physics->ResolveBody(*this) : nullptr;
}

Bounds Collider::bounds() const {
  const Vector3 scale = transform->lossyScale();
  std::unique_ptr<btCollisionShape> temp;
  const btCollisionShape* s = shape.get();
  // Changed fields or scale reach the built shape at the next sync, so a temporary one is measured
  // meanwhile.
  if (!s || !bullet::SameBits(builtKey, Key()) || !bullet::SameBits(builtScale, scale)) {
    temp = CreateShape(scale);
    s = temp.get();
  }
  const Quaternion rot = transform->rotation();
  const Vector3 pos = transform->position() + rot * (center * scale);
  btVector3 lo, hi;
  s->getAabb(bullet::ToBt(pos, rot), lo, hi);
  const Vector3 min = bullet::ToVector3(lo), max = bullet::ToVector3(hi);
  return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
}

float Collider::CheckedSize(float value, const char* field) const {
  if (std::isfinite(value) && value >= kMinSize) return value;
  // Sizes from 0 up to kMinSize are raised without a log; the negated test also catches NaN.
  if (!(std::isfinite(value) && value >= 0)) {
    Debug::LogError(std::string(TypeName()) + " on '" + (gameObject ? gameObject->name : name) + "': " + field +
                        " " + std::to_string(value) + " is not a size; using a tiny one",
                    this);
  }
  return kMinSize;
}

void Collider::VisitFields(FieldVisitor& v) {
  v.Field("isTrigger", isTrigger);
  v.Field("center", center);
}

}  // namespace engine
