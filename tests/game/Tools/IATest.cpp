// A fighter's steering: the random size and agent radius of its first frame, following a live target with
// the agent and the motor, a destroyed target, and a template without its agent.
#include "game/Tools/IA.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Animation/Animator.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "tests/game/FightWorld.h"

namespace {

using engine::Vector3;

TEST(IA, FirstFrameSpreadsSizesAndRadiiOfOneTemplateAndLeavesTurningToTheMotor) {
  fighttest::FightWorld w;
  std::vector<game::IA*> crowd;
  for (int i = 0; i < 10; ++i) crowd.push_back(w.MakeEnemy({}, {-9 + 2.0f * i, 0, 0})->ia.Get());
  w.Step();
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
  animator->SetFloat("Forward", 0.25f);
  w.Step(5);
  EXPECT_NEAR(agent->destination().x, 6, 0.1f) << "the agent keeps its last destination";
  EXPECT_EQ(animator->GetFloat("Forward"), 0.25f) << "the motor is not moved";
}

TEST(IA, WithoutAgentOrMotorItIsLoggedByNameAndTheFighterStays) {
  fighttest::FightWorld w;
  engine::GameObject* go = w.world->CreateGameObject("Lonely", nullptr, false);
  go->transform()->SetPosition({0, 0, 0});
  auto* ia = go->AddComponent<game::IA>();
  go->SetActive(true);
  EXPECT_EQ(w.logs.Count(engine::LogLevel::Error, "'Lonely'"), 2);
  ia->target = w.Point("Target", {0, 0, -5});
  w.Seconds(0.5f);
  EXPECT_EQ(go->transform()->position(), Vector3(0, 0, 0));
}

}  // namespace
