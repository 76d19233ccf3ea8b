// The unit base keeps the navigation agent of its own object, as a handle.
#include <gtest/gtest.h>

#include "engine/Navigation/NavMeshAgent.h"
#include "engine/World.h"
#include "game/Player/Unit.h"
#include "support/TestKit.h"

namespace {

struct ProbeUnit : game::Unit {
  engine::NavMeshAgent* agent() const { return _agent.Get(); }
};

TEST(UnitAgent, IsTheOwnObjectsAgentFromCreationAndNoneOnceDestroyed) {
  testkit::TestWorld w;
  engine::GameObject* fighter = w.world->CreateGameObject("Fighter", nullptr, false);
  engine::NavMeshAgent* own = fighter->AddComponent<engine::NavMeshAgent>();
  w.world->CreateGameObject("Child", fighter->transform())->AddComponent<engine::NavMeshAgent>();
  ProbeUnit* unit = fighter->AddComponent<ProbeUnit>();  // after the agent in the object, found all the same
  EXPECT_EQ(unit->agent(), nullptr);                     // nothing before creation
  fighter->SetActive(true);
  EXPECT_EQ(unit->agent(), own);
  w.world->DestroyImmediate(own);
  EXPECT_EQ(unit->agent(), nullptr);

  engine::GameObject* parent = w.world->CreateGameObject("Parent", nullptr, false);
  w.world->CreateGameObject("Child", parent->transform())->AddComponent<engine::NavMeshAgent>();
  ProbeUnit* bare = parent->AddComponent<ProbeUnit>();
  parent->SetActive(true);
  EXPECT_EQ(bare->agent(), nullptr);  // a child's agent is not its own
}

}  // namespace
