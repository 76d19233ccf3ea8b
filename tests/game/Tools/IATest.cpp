// A fighter's steering: the random size and agent radius of its first frame, following a live target with
// the agent and the motor, a destroyed target, and a template without its agent.
#include "game/Tools/IA.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Animation/Animator.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Tween/Tween.h"
#include "tests/game/FightWorld.h"

namespace {

using engine::Vector3;

TEST(IA, FirstFrameSpreadsSizesAndRadiiOfOneTemplateAndLeavesTurningToTheMotor) {
  fighttest::FightWorld w;
  std::vector<game::IA*> crowd;
  // The ten fighters stand 2 apart, at x = -9, -7 and so on up to 9.
  for (int i = 0; i < 10; ++i) crowd.push_back(w.MakeEnemy({}, {-9 + 2.0f * i, 0, 0})->ia.Get());
  w.Step();
  // Each extreme starts outside the range checked below, so the first fighter replaces it:
  // smallest starts at 2 with 1.2 as the upper limit, widest at 0 with 0.2 as the lower one.
  float smallest = 2, largest = 0, narrowest = 1, widest = 0;
  for (game::IA* ia : crowd) {
    const Vector3 s = ia->transform->localScale();
    EXPECT_TRUE(s.x == s.y && s.y == s.z);
    smallest = std::min(smallest, s.x);
    largest = std::max(largest, s.x);
    narrowest = std::min(narrowest, ia->navMeshAgent->radius);
    widest = std::max(widest, ia->navMeshAgent->radius);
    EXPECT_FALSE(ia->navMeshAgent->updateRotation);
  }
  EXPECT_GE(smallest, 0.8f);
  EXPECT_LE(largest, 1.2f);
  EXPECT_GE(narrowest, 0.2f);
  EXPECT_LE(widest, 0.4f);
  // The range checks alone would also pass if the whole crowd shared one size, so the spread
  // within the crowd is checked separately.
  EXPECT_GT(largest - smallest, 0.05f) << "sizes differ";
  EXPECT_GT(widest - narrowest, 0.02f) << "radii differ";
}

TEST(IA, FollowsALiveTargetAndDoesNothingOnceItIsDestroyed) {
  fighttest::FightWorld w;
  game::Enemy* walker = w.MakeEnemy({.speed = 4}, {0, 0, 0});
  engine::Transform* target = w.Point("Target", {0, 0, -10});
  walker->ia->target = target;
  w.Seconds(0.5f);
  engine::NavMeshAgent* agent = walker->ia->navMeshAgent.Get();
  EXPECT_NEAR(agent->destination().z, -10, 0.1f);
  // Full speed for half a second would cover 2 units; asking for only 0.5 leaves room for getting
  // under way.
  EXPECT_LT(walker->transform->position().z, -0.5f) << "the agent walks it";
  auto* animator = walker->GetComponent<engine::Animator>();
  EXPECT_GT(animator->GetFloat("Forward"), 0.5f);
  // The fighter turned toward -z: its forward points down the walk.
  EXPECT_LT(walker->transform->forward().z, -0.9f);

  target->SetPosition({6, 0, -4});  // a moving target is followed
  w.Step(2);
  EXPECT_NEAR(agent->destination().x, 6, 0.1f);

  w.world->Destroy(target->gameObject);
  w.Step();
  // A planted value: a motor move would damp Forward toward its own amount, so finding exactly
  // 0.25 five frames later shows that no move was made.
  animator->SetFloat("Forward", 0.25f);
  w.Step(5);
  EXPECT_NEAR(agent->destination().x, 6, 0.1f) << "the agent keeps its last destination";
  EXPECT_EQ(animator->GetFloat("Forward"), 0.25f) << "the motor is not moved";
}

TEST(IA, AJumpWhileSteeringStaysInTheAirAndLandsWhereItWasThrownOnTheMesh) {
  // What a pulse does to an enemy walking to its creature: a jump of height 2, 2 hops, 1 s, 3 m aside.
  fighttest::FightWorld w;
  game::Enemy* walker = w.MakeEnemy({.speed = 4}, {0, 0, 0});
  walker->ia->target = w.Point("Target", {0, 0, -12});
  w.Seconds(0.3f);
  const Vector3 from = walker->transform->position();
  // The throw goes along x while the walk goes along -z, so a pull from the agent during the jump
  // would show as an error in the landing point.
  const Vector3 to = from + Vector3(3, 0, 0);
  engine::Tween::Jump(walker->transform, to, 2, 2, 1);
  float highest = 0;
  // Sixty frames of 1/60 s cover the whole one second jump, and the height is sampled after each
  // frame.
  for (int i = 0; i < 60; ++i) {
    w.Step();
    highest = std::max(highest, walker->transform->position().y - from.y);
  }
  EXPECT_GT(highest, 1.5f) << "not pulled down by the agent";
  const Vector3 landed = walker->transform->position();
  EXPECT_NEAR(landed.x, to.x, 0.1f) << "not pulled back toward the walk";
  EXPECT_NEAR(landed.z, to.z, 0.1f);
  w.Step();
  EXPECT_NEAR(walker->transform->position().y, from.y, 0.05f) << "on the mesh";
  EXPECT_TRUE(walker->ia->navMeshAgent->isOnNavMesh());
  w.Seconds(1);
  EXPECT_LT(walker->transform->position().z, landed.z - 1) << "and walks on toward its target";
}

TEST(IA, WithoutAgentOrMotorItIsLoggedByNameAndTheFighterStays) {
  fighttest::FightWorld w;
  // The object is created inactive so that the component wakes only at SetActive, with nothing
  // beside it to steer.
  engine::GameObject* go = w.world->CreateGameObject("Lonely", nullptr, false);
  go->transform()->SetPosition({0, 0, 0});
  auto* ia = go->AddComponent<game::IA>();
  go->SetActive(true);
  // Both errors are counted before any frame has run, so they come from the activation itself.
  EXPECT_EQ(w.logs.Count(engine::LogLevel::Error, "'Lonely'"), 2);
  ia->target = w.Point("Target", {0, 0, -5});
  w.Seconds(0.5f);
  EXPECT_EQ(go->transform()->position(), Vector3(0, 0, 0));
}

}  // namespace
