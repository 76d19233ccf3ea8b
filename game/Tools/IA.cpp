#include "game/Tools/IA.h"

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Random.h"
#include "game/Tools/ThirdPersonCharacter.h"

namespace game {

static const bool registered = engine::RegisterComponent<IA>("IA");

void IA::VisitFields(engine::FieldVisitor& v) {
  v.Field("navMeshAgent", navMeshAgent);
  v.Field("thirdPersonCharacter", thirdPersonCharacter);
  v.Field("minSize", minSize);
  v.Field("maxSize", maxSize);
  v.Field("minRadius", minRadius);
  v.Field("maxRadius", maxRadius);
}

void IA::Awake() {
  QBBehaviour::Awake();
  if (!navMeshAgent)
    engine::Debug::LogError("Fighter '" + gameObject->name + "' has an IA without navMeshAgent; it stays where it is",
                            this);
  if (!thirdPersonCharacter)
    engine::Debug::LogError(
        "Fighter '" + gameObject->name + "' has an IA without thirdPersonCharacter; it walks without turning", this);
}

void IA::Start() {
  SetNav();
  if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->updateRotation = false;
}

void IA::Update() {
  if (target) SetTarget();
}

void IA::SetNav() {
  const float s = engine::Random::Range(minSize, maxSize);
  transform->SetLocalScale(engine::Vector3(s));
  const float radius = engine::Random::Range(minRadius, maxRadius);
  if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->radius = radius;
}

void IA::SetTarget() {
  engine::Transform* t = target.Get();
  engine::NavMeshAgent* agent = navMeshAgent.Get();
  if (!t || !agent) return;
  agent->SetDestination(t->position());
  if (ThirdPersonCharacter* motor = thirdPersonCharacter.Get()) motor->Move(agent->desiredVelocity(), false, false);
}

void IA::SetSpeed(float speed) {
  if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->speed = speed;
}

void IA::SetAcceleration(float speed) {
  if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->acceleration = speed;
}

}  // namespace game
