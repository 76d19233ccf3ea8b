/*
 * Caches the components a unit works with and carries out its death. Awake must run before the
 * other methods, which reach the components only through these references and skip the ones not
 * found. Die silences the walking parts first and then hands over to EnableRagdoll.
 */
#include "game/Player/Unit.h"

#include "engine/FieldVisitor.h"
#include "game/Player/AnimationManager.h"
#include "game/Player/RagdollBehaviour.h"

namespace game {

void Unit::VisitFields(engine::FieldVisitor& v) {
  v.Field("deathForce", deathForce);
  v.Field("alertRadius", alertRadius);
}

void Unit::Awake() {
  QBBehaviour::Awake();
  _agent = gameObject->GetComponent<engine::NavMeshAgent>();
  _collider = gameObject->GetComponent<engine::Collider>();
  _rigidbody = gameObject->GetComponent<engine::Rigidbody>();
  _ragdollBehaviour = gameObject->GetComponent<RagdollBehaviour>();
  _animationManager = gameObject->GetComponent<AnimationManager>();
  if (AnimationManager* a = _animationManager.Get()) a->Init();
}

void Unit::Die(engine::Transform* target) {
  if (AnimationManager* a = _animationManager.Get()) a->Deactivate();
  if (engine::Collider* c = _collider.Get()) c->SetEnabled(false);
  if (engine::Rigidbody* b = _rigidbody.Get()) b->isKinematic = true;
  EnableRagdoll(target);
}

void Unit::EnableRagdoll(engine::Transform* target) {
  if (engine::Rigidbody* b = _rigidbody.Get()) b->isKinematic = true;
  RagdollBehaviour* ragdoll = _ragdollBehaviour.Get();
  // Without a ragdoll the body has already been made kinematic, so the unit just stays where it
  // is.
  if (!ragdoll) return;
  ragdoll->Activate();
  engine::Vector3 direction(0);
  // Points away from the target: a unit at x 3 and a target at x 1 give (1, 0, 0). With no target
  // the direction stays zero.
  if (target) direction = engine::math::Normalized(transform->position() - target->position());
  ragdoll->ApplyForce(direction, deathForce);
}

}  // namespace game
