#pragma once
// Base of the player's motion controller: cached body parts and the death-and-ragdoll path (which nothing
// in the game triggers: the player's model never takes damage).
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Rigidbody.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class AnimationManager;
class RagdollBehaviour;

class Unit : public QBBehaviour {
 public:
  bool isAlive = true;
  float deathForce = 0;
  float alertRadius = 15;

  AnimationManager* GetAnimator() const { return _animationManager.Get(); }
  virtual void Die(engine::Transform* target);
  void EnableRagdoll(engine::Transform* target);
  virtual void TargetPlayer() {}
  virtual void TakeDamage(engine::Transform* target) {}

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  // Caches the navigation agent, collider, rigid body, ragdoll and AnimationManager of the same object (and
  // runs the AnimationManager's Init).
  void Awake() override;

  engine::Ref<engine::NavMeshAgent> _agent;
  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<RagdollBehaviour> _ragdollBehaviour;
  engine::Ref<AnimationManager> _animationManager;
};

}  // namespace game
