#pragma once
// Switches a model between its walking body and its limbs' ragdoll bodies.
#include <vector>

#include "engine/Physics/Collider.h"
#include "engine/Physics/Rigidbody.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class RagdollBehaviour : public QBBehaviour {
 public:
  engine::Ref<engine::Collider> mainCollider;
  engine::Ref<engine::Rigidbody> mainRigidbody;
  std::vector<engine::Ref<engine::Collider>> colliders;
  std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;

  // Walking state: main collider on, main body dynamic with gravity, limbs kinematic and without colliders.
  void Init();
  void Reset();
  // Ragdoll state: the other way round.
  void Activate();
  // Pushes the first limb body along direction with a continuous force.
  void ApplyForce(engine::Vector3 direction, float force);

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void SetRagdoll(bool ragdoll);
};

}  // namespace game
