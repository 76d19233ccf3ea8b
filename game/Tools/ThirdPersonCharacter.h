#pragma once
// The fighters' character motor: turns the fighter toward the way its navigation agent walks and drives the
// four parameters of every fighter animator: "Forward", "Turn", "Attacks" and "Win". It never moves the body
// (the agent does). It also carries the fighter's attack state: the value of "Attacks", -1 for none, which
// stays until StopAnimAttack or SetAnimWin. A fighter in its win pose keeps it until it is destroyed.
//
// Without an animator (a template error, logged with the object's name at creation) the motor still turns
// the fighter and keeps its attack state.
#include "engine/Animation/Animator.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace game {

class ThirdPersonCharacter : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> m_Animator;  // the model's animator
  float m_MovingTurnSpeed = 360;     // degrees per second per radian of turn, walking straight ahead
  float m_StationaryTurnSpeed = 180;  // the same, standing
  float m_TurnAmount = 0;             // radians: turn angle of the last move
  float m_ForwardAmount = 0;          // forward component of the last move
  float m_Fight = 0;                  // the attack value; -1: none (0 until the first StopAnimAttack)

  static constexpr float kNoAttack = -1;
  static constexpr float kDampTime = 0.1f;  // seconds, "Forward" and "Turn"

  // Writes animationValue to "Attacks" when it differs from the current attack value; else nothing.
  void StartAnimAttack(float animationValue);
  // Attack value -1, written to "Attacks" every time.
  void StopAnimAttack();
  // An attack is in progress: the attack value is not exactly -1.
  bool IsAttackAnime() const { return m_Fight != kNoAttack; }
  // StopAnimAttack, then "Win" := true.
  void SetAnimWin();
  // Animator playback speed; the next Move puts it back to 1.
  void SetAnimatorSpeed(float speed);
  // move: a world velocity (longer than 1 is cut to 1). Turns the fighter about its vertical axis by the
  // turn angle x the turn rate x the frame time, damps "Forward" and "Turn" toward the move over 0.1 s,
  // writes "Attacks" and puts the playback speed to 1. crouch and jump are not read.
  void Move(engine::Vector3 move, bool crouch, bool jump);

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
};

}  // namespace game
