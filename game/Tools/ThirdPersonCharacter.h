#pragma once
// The fighters' character motor: turns the fighter toward its walk and drives the animator parameters
// "Forward", "Turn", "Attacks" and "Win"; it carries the attack value (-1: none). Stand-in until the motor
// lands: the attack value is kept, the animator is not driven.
#include "engine/Behaviour.h"

namespace game {

class ThirdPersonCharacter : public engine::Behaviour {
 public:
  float m_Fight = 0;  // the current attack value; -1 means no attack

  // m_Fight := animationValue when it differs.
  void StartAnimAttack(float animationValue);
  // m_Fight := -1.
  void StopAnimAttack();
  bool IsAttackAnime() const { return m_Fight != -1; }
  void SetAnimWin();
  void SetAnimatorSpeed(float speed);

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
