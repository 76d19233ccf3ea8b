#pragma once
// A fighter's steering: each frame, while its target is live, the navigation agent is sent to the target's
// current position and the agent's desired velocity goes to the character motor (which turns and animates
// the fighter; the agent moves it). Without a live target nothing happens at all: the agent keeps its last
// destination and the motor its last animator values.
//
// On its first frame it gives the fighter a random uniform size in [minSize, maxSize] and the agent a random
// radius in [minRadius, maxRadius], so that a crowd of one template spreads and looks a little uneven, and
// switches off the agent's own turning: only the motor turns the fighter.
//
// A template without its agent or motor is logged with the object's name at creation; the fighter then
// stands where it is (without an agent) or walks without turning or animating (without a motor).
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Transform.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class ThirdPersonCharacter;

class IA : public QBBehaviour {
 public:
  engine::Ref<engine::NavMeshAgent> navMeshAgent;           // the agent of the fighter's object
  engine::Ref<ThirdPersonCharacter> thirdPersonCharacter;  // the fighter's motor
  engine::Ref<engine::Transform> target;  // where to walk; written by the fighters; destroyed reads as none
  float minSize = 0.8f;    // bounds of the random uniform scale
  float maxSize = 1.2f;
  float minRadius = 0.2f;  // metres, bounds of the random agent radius
  float maxRadius = 0.4f;

  // Random size and agent radius.
  void SetNav();
  // One steering step toward the target (which must be live).
  void SetTarget();
  // Agent speed (m/s) and acceleration (m/s²).
  void SetSpeed(float speed);
  void SetAcceleration(float speed);

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace game
