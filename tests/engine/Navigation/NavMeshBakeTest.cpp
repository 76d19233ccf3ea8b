// What the baked mesh covers: floors walkable, solids cut out, the sources a surface leaves out, tiles only
// where geometry is, and never a bake under standing agents.
#include <gtest/gtest.h>

#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/TemplateAsset.h"
#include "tests/engine/Navigation/NavigationFixture.h"

namespace engine::testing {
namespace {

using BakeTest = NavigationTest;

// Is there a mesh point within 0.2 m across of (x, z) on the floor?
bool Walkable(NavigationSystem& nav, float x, float z) {
  Vector3 hit;
  return nav.SamplePosition({x, 0, z}, 0.2f, hit) && std::abs(hit.x - x) < 0.2f && std::abs(hit.z - z) < 0.2f &&
         std::abs(hit.y) < 0.25f;
}

TEST_F(BakeTest, FloorsAreWalkableAndSolidsAreCutOutUnlessLeftOut) {
  Floor(-10, 10, -10, 10);
  Wall(-1, 1, -1, 1);                                                  // solid box at the centre
  Box("Trigger", 3, 5, -1, 1, 0, 2)->GetComponent<BoxCollider>()->isTrigger = true;
  Box("Body", -5, -3, -1, 1, 0, 2)->AddComponent<Rigidbody>()->isKinematic = true;
  Box("Door", -1, 1, 4, 6, 0, 2)->AddComponent<NavMeshModifier>();      // the sliding gate
  Box("Disabled", -1, 1, -6, -4, 0, 2)->GetComponent<BoxCollider>()->SetEnabled(false);
  GameObject* pillar = world.CreateGameObject("Pillar", surface->transform());
  pillar->transform()->SetPosition({6, 1, 6});
  pillar->AddComponent<CapsuleCollider>()->radius = 0.8f;
  GameObject* ball = world.CreateGameObject("Ball", surface->transform());
  ball->transform()->SetPosition({-6, 0.5f, 6});
  ball->AddComponent<SphereCollider>()->radius = 0.8f;
  GameObject* hidden = Floor(10, 20, -2, 2);  // a wing not open yet: inactive, still baked
  hidden->SetActive(false);
  Floor(30, 40, -2, 2)->AddComponent<NavMeshModifier>()->ignoreFromBuild = false;

  struct Case {
    const char* where;
    float x, z;
    bool walkable;
  };
  const Case cases[] = {
      {"open floor", 5, -5, true},       {"inside the wall", 0, 0, false},     {"beside the wall", 1.1f, 0, false},
      {"a wall's width away", 2, 0, true}, {"trigger volume", 4, 0, true},      {"moving body", -4, 0, true},
      {"left-out door", 0, 5, true},     {"disabled collider", 0, -5, true},   {"capsule", 6, 6, false},
      {"sphere", -6, 6, false},          {"inactive wing floor", 15, 0, true}, {"modifier that keeps", 35, 0, true},
      {"off every floor", 25, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(Walkable(Nav(), c.x, c.z), c.walkable);
  }
}

TEST_F(BakeTest, TurnedMirroredAndScaledFloorsFaceUp) {
  struct Case {
    const char* floor;
    Vector3 eulers, scale;
    float farX, farZ;  // a point near the floor's edge
  };
  const Case cases[] = {
      {"upside down", {180, 0, 0}, {1, 1, 1}, 3, 3},
      {"mirrored", {0, 0, 0}, {-1, 1, 1}, 3, -3},
      {"quarter turn, stretched", {0, 90, 0}, {2, 1, 0.5f}, 1, 7},  // 4 m across x, 16 m along z
      {"flipped twice", {0, 0, 180}, {1, -1, 1}, -3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    World w;
    World::SetCurrent(&w);
    GameObject* root = w.CreateGameObject("Surface");
    root->AddComponent<NavMeshSurface>();
    GameObject* floor = w.CreateGameObject("Floor", root->transform());
    floor->transform()->SetPosition({0, -0.1f, 0});
    floor->transform()->SetRotation(math::Euler(c.eulers));
    floor->transform()->SetLocalScale(c.scale);
    floor->AddComponent<BoxCollider>()->size = {8, 0.2f, 8};
    EXPECT_TRUE(Walkable(NavigationSystem::Of(w), 0, 0));
    EXPECT_TRUE(Walkable(NavigationSystem::Of(w), c.farX, c.farZ));
  }
  World::SetCurrent(&world);
}

TEST_F(BakeTest, FloorsFarApartBuildOnlyTheirOwnTiles) {
  Floor(-5, 5, -5, 5);
  Floor(495, 505, 495, 505);  // an arena half a kilometre away
  ASSERT_TRUE(Nav().BakeIfDue());
  EXPECT_TRUE(Walkable(Nav(), 0, 0));
  EXPECT_TRUE(Walkable(Nav(), 500, 500));
  EXPECT_FALSE(Walkable(Nav(), 250, 250));
  // 10 m floors on 9.6 m tiles: at most 3 x 3 tiles each, not the 53 x 53 between them.
  EXPECT_LE(Nav().TileCount(), 18);
}

TEST_F(BakeTest, NoBakeUnderStandingAgentsThenTheWaitingBakeRuns) {
  Floor(-5, 5, -5, 5);
  NavMeshAgent* agent = Agent("Walker", {0, 0, 0});
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_EQ(Nav().BakeCount(), 1);

  GameObject* more = world.CreateGameObject("More");
  more->AddComponent<NavMeshSurface>();
  Floor(20, 30, -5, 5, more->transform());
  Frames(5);
  EXPECT_EQ(Nav().BakeCount(), 1);
  EXPECT_FALSE(Walkable(Nav(), 25, 0));
  EXPECT_EQ(log.Count(LogLevel::Warning, "once none is on it"), 1);
  EXPECT_TRUE(agent->SetDestination({3, 0, 3}));  // the old mesh still serves

  agent->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(Nav().BakeCount(), 2);
  EXPECT_TRUE(Walkable(Nav(), 25, 0));
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(BakeTest, HiddenSurfacesKeepTheirMeshAndDestroyedOnesLoseIt) {
  GameObject* arena = world.CreateGameObject("Arena");
  arena->AddComponent<NavMeshSurface>();
  Floor(20, 30, -5, 5, arena->transform());
  Floor(-5, 5, -5, 5);
  ASSERT_TRUE(Walkable(Nav(), 25, 0));
  arena->SetActive(false);  // the fight shows one arena and hides the others
  Frames(1);
  EXPECT_TRUE(Walkable(Nav(), 25, 0));
  EXPECT_EQ(Nav().BakeCount(), 1);
  arena->SetActive(true);
  world.Destroy(arena);
  Frames(2);
  EXPECT_FALSE(Walkable(Nav(), 25, 0));
  EXPECT_TRUE(Walkable(Nav(), 0, 0));
}

TEST_F(BakeTest, ALevelBakesBeforeItsOwnAgentsArePlacedAndItsSuccessorBakesAnew) {
  // The agent comes first in the file; the surface is still baked before it is placed.
  auto level = [](float x) {
    const std::string at = std::to_string(x);
    return TemplateAsset::FromText(R"({"root": {"name": "Level", "children": [
      {"name": "Fighter", "position": [)" + at + R"(, 0, 0], "components": [
        {"type": "NavMeshAgent", "fields": {"speed": 2.5, "radius": 0.35, "stoppingDistance": 1, "updateRotation": false}}]},
      {"name": "Ground", "components": [{"type": "NavMeshSurface"}], "children": [
        {"name": "Floor", "position": [)" + at + R"(, -0.1, 0], "components": [
          {"type": "BoxCollider", "fields": {"size": [8, 0.2, 8]}}]}]}]}})",
                                   "Levels/Test");
  };
  auto first = level(0), second = level(50);
  GameObject* built = world.Instantiate(first.get());
  NavMeshAgent* agent = built->GetComponentInChildren<NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_EQ(log.Count(LogLevel::Warning, "not on the navigation mesh"), 0);
  EXPECT_EQ(agent->speed, 2.5f);
  EXPECT_EQ(agent->stoppingDistance, 1);
  EXPECT_FALSE(agent->updateRotation);

  world.Destroy(built);
  Frames(1);
  built = world.Instantiate(second.get());
  EXPECT_TRUE(built->GetComponentInChildren<NavMeshAgent>()->isOnNavMesh());
  EXPECT_TRUE(Walkable(Nav(), 50, 0));
  EXPECT_FALSE(Walkable(Nav(), 0, 0));
}

TEST_F(BakeTest, NothingWalkableIsLoggedAndAgentsStayOff) {
  Wall(-1, 1, -1, 1);  // a pillar too small to stand on
  NavMeshAgent* agent = Agent("Walker", {0, 0, 0});
  EXPECT_FALSE(Nav().HasMesh());
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_EQ(log.Count(LogLevel::Warning, "hold no walkable floor"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "NavMeshAgent on 'Walker' is not on the navigation mesh"), 1);
}

}  // namespace
}  // namespace engine::testing
