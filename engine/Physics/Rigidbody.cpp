/*
 * Implements the game-facing side of a rigid body, as a thin layer over a Bullet body that
 * PhysicsWorld steps. Calls take one of three paths: velocities and impulses change the Bullet
 * body at once, continuous forces and queued moves collect in fields until the step, and positions
 * go through the Transform, which the physics world later pushes to Bullet. Velocity and force
 * calls made while there is no Bullet body, or while the body is not simulated, are dropped rather
 * than kept for later.
 */
#include "engine/Physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Physics/BulletMath.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

// The initializer runs for its side effect, registering the type under this name during static
// initialization.
static const bool registered = RegisterComponent<Rigidbody>("Rigidbody");

using bullet::ToBt;
using bullet::ToVector3;

Rigidbody::Rigidbody() = default;

// Covers destruction while still registered, as the physics world holds raw pointers to its
// bodies.
Rigidbody::~Rigidbody() {
  if (physics) physics->Unregister(*this);
}

void Rigidbody::OnEnable() {
  if (gameObject && gameObject->world) PhysicsWorld::Of(*gameObject->world).Register(*this);
}

void Rigidbody::OnDisable() {
  if (physics) physics->Unregister(*this);
}

void Rigidbody::VisitFields(FieldVisitor& v) {
  v.Field("mass", mass);
  v.Field("drag", drag);
  v.Field("angularDrag", angularDrag);
  v.Field("useGravity", useGravity);
  v.Field("isKinematic", isKinematic);
  v.Field("constraints", constraints);
}

// One per free axis and zero per frozen one, used as a mask: with only FreezePositionY set, (3, 5,
// 2) becomes (3, 0, 2).
Vector3 Rigidbody::LinearFactor() const {
  return {HasAny(constraints, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
          HasAny(constraints, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
          HasAny(constraints, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

Vector3 Rigidbody::AngularFactor() const {
  return {HasAny(constraints, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
          HasAny(constraints, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
          HasAny(constraints, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

Vector3 Rigidbody::velocity() const { return body ? ToVector3(body->getLinearVelocity()) : Vector3(0); }
Vector3 Rigidbody::angularVelocity() const { return body ? ToVector3(body->getAngularVelocity()) : Vector3(0); }

void Rigidbody::SetVelocity(const Vector3& v) {
  if (!Simulated() || !body) return;
  body->setLinearVelocity(ToBt(v * LinearFactor()));
  // A sleeping body is not integrated by Bullet, so without this the new velocity would have no
  // effect until something else woke it.
  body->activate(true);
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (!Simulated() || !body) return;
  body->setAngularVelocity(ToBt(w * AngularFactor()));
  body->activate(true);
}

Vector3 Rigidbody::position() const { return transform->position(); }
Quaternion Rigidbody::rotation() const { return transform->rotation(); }
void Rigidbody::SetPosition(const Vector3& p) { transform->SetPosition(p); }
void Rigidbody::SetRotation(const Quaternion& q) { transform->SetRotation(q); }

void Rigidbody::Teleport(const Vector3& p, bool reset) {
  transform->SetPosition(p);
  // The request is sticky: a later Teleport with reset false does not cancel an earlier one still
  // waiting.
  resetVelocity = resetVelocity || reset;
}

void Rigidbody::Teleport(const Vector3& p, const Quaternion& q, bool reset) {
  transform->SetPositionAndRotation(p, q);
  resetVelocity = resetVelocity || reset;
}

void Rigidbody::MovePosition(const Vector3& p) {
  // Only the latest target is kept, so a second call before the step replaces the first.
  moveQueued = true;
  movePos = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  rotateQueued = true;
  moveRot = glm::normalize(q);
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
  if (!Simulated() || !body) return;
  switch (mode) {
    case ForceMode::Force:
      // Summed, so several calls before one step add up.
      force += f;
      break;
    case ForceMode::Acceleration:
      accel += f;
      break;
    case ForceMode::Impulse:
      body->applyCentralImpulse(ToBt(f));
      break;
    case ForceMode::VelocityChange:
      // Setting a velocity directly bypasses Bullet's linear factor, which applyCentralImpulse
      // applies itself, so frozen axes are masked here.
      body->setLinearVelocity(body->getLinearVelocity() + ToBt(f * LinearFactor()));
      break;
  }
  body->activate(true);
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
  if (!Simulated() || !body) return;
  switch (mode) {
    case ForceMode::Force:
      torque += t;
      break;
    case ForceMode::Acceleration:
      angularAccel += t;
      break;
    case ForceMode::Impulse:
      body->applyTorqueImpulse(ToBt(t));
      break;
    case ForceMode::VelocityChange:
      body->setAngularVelocity(body->getAngularVelocity() + ToBt(t * AngularFactor()));
      break;
  }
  body->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& point, ForceMode mode) {
  if (!Simulated() || !body) return;
  AddForce(f, mode);
  // The torque of the same push as a force (or an impulse) about the centre of mass.
  const bool massless = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  // Bullet stores inverse mass, with 0 meaning immovable; the check avoids dividing by it.
  const float m = body->getInvMass() > 0 ? 1 / body->getInvMass() : 0;
  const bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  const Vector3 arm = point - ToVector3(body->getCenterOfMassPosition());
  // Mass-independent modes are scaled to a real force or impulse first, so the inertia tensor
  // shapes the spin. With mass 2, an acceleration (0, 3, 0) at arm (1, 0, 0) gives force (0, 6, 0)
  // and torque (0, 0, 6).
  AddTorque(glm::cross(arm, massless ? f * m : f), instant ? ForceMode::Impulse : ForceMode::Force);
}

bool Rigidbody::IsSleeping() const { return Simulated() && body && !body->isActive(); }

void Rigidbody::WakeUp() {
  if (Simulated() && body) body->activate(true);
}

void Rigidbody::Sleep() {
  if (!Simulated() || !body) return;
  // Cleared first so that the body does not resume its old motion when woken.
  body->setLinearVelocity(btVector3(0, 0, 0));
  body->setAngularVelocity(btVector3(0, 0, 0));
  body->setActivationState(ISLAND_SLEEPING);
}

}  // namespace engine
