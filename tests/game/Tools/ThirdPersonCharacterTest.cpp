// The fighters' character motor: the turn toward the walk, the four animator parameters, the attack value
// and a template without its animator.
#include "game/Tools/ThirdPersonCharacter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Animation/Animator.h"
#include "tests/game/FightWorld.h"

namespace {

using engine::Vector3;

constexpr float kPi = 3.14159265f;

// Builds one fighter in the caller's world and keeps plain pointers to its components. The world
// owns them, so it must outlive this struct.
struct Motor {
  explicit Motor(fighttest::FightWorld& w, bool withAnimator = true) {
    // Created inactive so that m_Animator, null when no animator is wanted, is in place before the
    // motor wakes.
    engine::GameObject* go = w.world->CreateGameObject("Fighter", nullptr, false);
    if (withAnimator) {
      animator = go->AddComponent<engine::Animator>();
      animator->controller = engine::Resources::Load<engine::AnimatorController>("Test/FighterController");
    }
    motor = go->AddComponent<game::ThirdPersonCharacter>();
    motor->m_Animator = animator;
    go->SetActive(true);
  }
  // Degrees the fighter turned about its vertical axis (clockwise seen from above), -180..180.
  float Yaw() const {
    const Vector3 f = motor->transform->forward();
    // With x first and z second, a forward of (0, 0, 1) gives 0 degrees and (1, 0, 0) gives 90.
    return std::atan2(f.x, f.z) * 180 / kPi;
  }
  engine::Animator* animator = nullptr;
  game::ThirdPersonCharacter* motor = nullptr;
};

TEST(ThirdPersonCharacter, TurnsTowardTheWalkAndDampsForwardAndTurn) {
  struct Case {
    const char* what;
    Vector3 move;
    float forward, turn;   // amounts of the move
    float degreesPerSecond;  // the turn it makes, toward the walk
  };
  // The forward part of (1, 0, 1) once cut to length 1, about 0.707.
  const float diagonal = std::sqrt(0.5f);
  // The turn rate grows from 180 standing to 360 at full forward, times the turn amount in
  // radians. Ahead and right: (180 + 127.3) * 0.785 is about 241 degrees per second, or 4 degrees
  // in one frame.
  const Case cases[] = {
      {"ahead, too long: cut to 1", {0, 0, 2}, 1, 0, 0},
      {"to the right at 0.5: standing turn rate", {0.5f, 0, 0}, 0, kPi / 2, 180 * kPi / 2},
      {"to the left", {-1, 0, 0}, 0, -kPi / 2, -180 * kPi / 2},
      {"ahead and right", {1, 0, 1}, diagonal, kPi / 4, (180 + 180 * diagonal) * kPi / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fighttest::FightWorld w;
    Motor m(w);
    w.Step();  // a frame of 1/60 s, so the move's frame time is known
    m.motor->Move(c.move, false, false);
    EXPECT_NEAR(m.motor->m_ForwardAmount, c.forward, 1e-4f);
    EXPECT_NEAR(m.motor->m_TurnAmount, c.turn, 1e-4f);
    EXPECT_NEAR(m.Yaw(), c.degreesPerSecond / 60, 0.01f);
    // The same move held for a second of frames: the damped parameters settle on the amounts.
    for (int i = 0; i < 60; ++i) {
      // Facing ahead again before every move keeps the turn amount constant. Otherwise the fighter
      // would come round to the walk and Turn would settle on 0.
      m.motor->transform->SetRotation(engine::Quaternion(1, 0, 0, 0));
      w.Step();
      m.motor->Move(c.move, false, false);
    }
    EXPECT_NEAR(m.animator->GetFloat("Forward"), c.forward, 0.01f);
    EXPECT_NEAR(m.animator->GetFloat("Turn"), c.turn, 0.01f);
  }
}

TEST(ThirdPersonCharacter, AttackValueIsWrittenOnceByStartAlwaysByStopAndOnEveryMove) {
  fighttest::FightWorld w;
  Motor m(w);
  EXPECT_TRUE(m.motor->IsAttackAnime()) << "never stopped: the attack value is 0";
  m.motor->StartAnimAttack(2);
  EXPECT_EQ(m.animator->GetFloat("Attacks"), 2);
  // The 7 is written behind the motor's back, so whether it survives tells if the motor wrote the
  // parameter again.
  m.animator->SetFloat("Attacks", 7);
  m.motor->StartAnimAttack(2);
  EXPECT_EQ(m.animator->GetFloat("Attacks"), 7) << "an equal value is not written again";
  w.Step();
  m.motor->Move({0, 0, 1}, false, false);
  EXPECT_EQ(m.animator->GetFloat("Attacks"), 2) << "every move writes the attack value";

  m.motor->StopAnimAttack();
  EXPECT_FALSE(m.motor->IsAttackAnime());
  m.animator->SetFloat("Attacks", 7);
  m.motor->StopAnimAttack();
  EXPECT_EQ(m.animator->GetFloat("Attacks"), -1) << "a stop is written every time";

  // Starting an attack first matters: the value is already -1 after the stop, so SetAnimWin would
  // otherwise have nothing to end.
  m.motor->StartAnimAttack(3);
  m.motor->SetAnimWin();
  EXPECT_FALSE(m.motor->IsAttackAnime());
  EXPECT_EQ(m.animator->GetFloat("Attacks"), -1);
  EXPECT_TRUE(m.animator->GetBool("Win"));
}

TEST(ThirdPersonCharacter, AnimatorSpeedLastsUntilTheNextMove) {
  fighttest::FightWorld w;
  Motor m(w);
  m.motor->SetAnimatorSpeed(0.5f);
  EXPECT_EQ(m.animator->speed, 0.5f);
  w.Step();
  // Even a move of zero length sets the speed back to 1.
  m.motor->Move({0, 0, 0}, false, false);
  EXPECT_EQ(m.animator->speed, 1);
}

TEST(ThirdPersonCharacter, WithoutAnimatorItIsLoggedByNameAndStillTurnsAndAttacks) {
  fighttest::FightWorld w;
  Motor m(w, false);
  // The error is counted before the first frame, so it comes from the activation.
  EXPECT_EQ(w.logs.Count(engine::LogLevel::Error, "'Fighter'"), 1);
  w.Step();
  m.motor->Move({1, 0, 0}, false, false);
  EXPECT_GT(m.Yaw(), 0);
  // With no animator to hold it, the attack value has to live in the motor: IsAttackAnime still
  // follows the start here and the win below.
  m.motor->StartAnimAttack(1);
  m.motor->SetAnimatorSpeed(2);
  EXPECT_TRUE(m.motor->IsAttackAnime());
  m.motor->SetAnimWin();
  EXPECT_FALSE(m.motor->IsAttackAnime());
}

}  // namespace
