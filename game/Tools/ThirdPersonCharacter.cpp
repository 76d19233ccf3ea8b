#include "game/Tools/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace game {

static const bool registered = engine::RegisterComponent<ThirdPersonCharacter>("ThirdPersonCharacter");

void ThirdPersonCharacter::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_Animator", m_Animator);
  v.Field("m_MovingTurnSpeed", m_MovingTurnSpeed);
  v.Field("m_StationaryTurnSpeed", m_StationaryTurnSpeed);
}

void ThirdPersonCharacter::Awake() {
  if (!m_Animator)
    engine::Debug::LogError("Fighter '" + gameObject->name +
                                "' has a ThirdPersonCharacter without m_Animator; it turns but shows no walk, attack or win",
                            this);
}

void ThirdPersonCharacter::StartAnimAttack(float animationValue) {
  if (animationValue == m_Fight) return;
  m_Fight = animationValue;
  if (engine::Animator* a = m_Animator.Get()) a->SetFloat("Attacks", m_Fight);
}

void ThirdPersonCharacter::StopAnimAttack() {
  m_Fight = kNoAttack;
  if (engine::Animator* a = m_Animator.Get()) a->SetFloat("Attacks", m_Fight);
}

void ThirdPersonCharacter::SetAnimWin() {
  StopAnimAttack();
  if (engine::Animator* a = m_Animator.Get()) a->SetBool("Win", true);
}

void ThirdPersonCharacter::SetAnimatorSpeed(float speed) {
  if (engine::Animator* a = m_Animator.Get()) a->speed = speed;
}

void ThirdPersonCharacter::Move(engine::Vector3 move, bool, bool) {
  if (glm::length(move) > 1) move = glm::normalize(move);
  const engine::Vector3 local = transform->InverseTransformDirection(move);
  m_TurnAmount = std::atan2(local.x, local.z);
  m_ForwardAmount = local.z;
  const float dt = engine::Time::deltaTime();
  const float turnRate =
      m_StationaryTurnSpeed + (m_MovingTurnSpeed - m_StationaryTurnSpeed) * std::clamp(m_ForwardAmount, 0.0f, 1.0f);
  transform->Rotate(engine::Vector3(0, m_TurnAmount * turnRate * dt, 0));
  engine::Animator* a = m_Animator.Get();
  if (!a) return;
  a->SetFloat("Forward", m_ForwardAmount, kDampTime, dt);
  a->SetFloat("Turn", m_TurnAmount, kDampTime, dt);
  a->SetFloat("Attacks", m_Fight);
  a->speed = 1;
}

}  // namespace game
