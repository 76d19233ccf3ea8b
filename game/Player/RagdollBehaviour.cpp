/*
 * SetRagdoll does all the switching, driving the main body and the limbs in opposite directions;
 * Init and Reset pass false, Activate passes true. No record of the current mode is kept, and
 * references that are gone are skipped. ApplyForce is meant to follow Activate, since forces do
 * not move a kinematic body.
 */
#include "game/Player/RagdollBehaviour.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"

namespace game {

static const bool registered = engine::RegisterComponent<RagdollBehaviour>("RagdollBehaviour");

void RagdollBehaviour::VisitFields(engine::FieldVisitor& v) {
  v.Field("mainCollider", mainCollider);
  v.Field("mainRigidbody", mainRigidbody);
  v.Field("colliders", colliders);
  v.Field("rigidbodies", rigidbodies);
}

void RagdollBehaviour::SetRagdoll(bool ragdoll) {
  if (engine::Collider* c = mainCollider.Get()) c->SetEnabled(!ragdoll);
  if (engine::Rigidbody* b = mainRigidbody.Get()) {
    b->isKinematic = ragdoll;
    b->useGravity = !ragdoll;
  }
  for (const auto& ref : rigidbodies)
    if (engine::Rigidbody* b = ref.Get()) {
      b->isKinematic = !ragdoll;
      b->useGravity = ragdoll;
    }
  for (const auto& ref : colliders)
    if (engine::Collider* c = ref.Get()) c->SetEnabled(ragdoll);
}

void RagdollBehaviour::Init() { SetRagdoll(false); }
void RagdollBehaviour::Reset() { SetRagdoll(false); }
void RagdollBehaviour::Activate() { SetRagdoll(true); }

void RagdollBehaviour::ApplyForce(engine::Vector3 direction, float force) {
  // The order of rigidbodies matters: the first entry alone takes the push, and if that reference
  // is gone no later one stands in.
  if (rigidbodies.empty()) return;
  if (engine::Rigidbody* b = rigidbodies.front().Get()) b->AddForce(direction * force);
}

}  // namespace game
