// Agents on a small floor: paths round walls, stopping, separation, joining and leaving the mesh, warps and
// moves from outside, settings changed in the crowd, and bodies that triggers see.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "tests/engine/Navigation/NavigationFixture.h"

namespace engine::testing {
namespace {

// A 20 x 20 m floor with a wall across its middle (x from -6 to 6 at z = 0), open at both ends.
class AgentTest : public NavigationTest {
 protected:
  AgentTest() {
    Floor(-10, 10, -10, 10);
    Wall(-6, 6, -0.25f, 0.25f);
  }
  static bool InWall(const Vector3& p) { return std::abs(p.x) < 6 && std::abs(p.z) < 0.25f; }
};

TEST_F(AgentTest, WalksRoundTheWallToItsDestination) {
  NavMeshAgent* a = Agent("Walker", {0, 0, -4});
  ASSERT_TRUE(a->isOnNavMesh());
  EXPECT_EQ(Nav().AgentCount(), 1);
  ASSERT_TRUE(a->SetDestination({0, 0, 4}));
  EXPECT_TRUE(a->pathPending());
  EXPECT_FALSE(a->hasPath());
  EXPECT_EQ(a->remainingDistance(), std::numeric_limits<float>::infinity());
  Frames(1);
  EXPECT_FALSE(a->pathPending());
  EXPECT_TRUE(a->hasPath());
  // Round either end of the wall: at least 2 x sqrt(6² + 4²) ≈ 14.4 m instead of 8.
  EXPECT_GT(a->remainingDistance(), 14);
  float before = a->remainingDistance();
  bool crossedWall = false;
  for (int i = 0; i < 500 && Flat(a->transform->position(), {0, 0, 4}) > 0.05f; ++i) {
    Frames(1);
    crossedWall = crossedWall || InWall(a->transform->position());
    EXPECT_LE(a->remainingDistance(), before + 0.05f);
    before = a->remainingDistance();
  }
  EXPECT_FALSE(crossedWall);
  EXPECT_LT(Flat(a->transform->position(), {0, 0, 4}), 0.05f);
  EXPECT_NEAR(a->transform->position().y, 0, 0.15f);
  EXPECT_LT(a->remainingDistance(), 0.05f);
  EXPECT_TRUE(a->hasPath());
}

TEST_F(AgentTest, StopsItsStoppingDistanceShortAlongThePath) {
  struct Case {
    float stoppingDistance;
    Vector3 destination;
    float straightGap;  // expected straight distance left at rest
  };
  const Case cases[] = {
      {0, {0, 0, -8}, 0},
      {2, {0, 0, -8}, 2},
      {0.5f, {4, 0, -8}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stoppingDistance);
    NavMeshAgent* a = Agent("Walker", {0, 0, -2});
    a->stoppingDistance = c.stoppingDistance;
    ASSERT_TRUE(a->SetDestination(c.destination));
    UntilStill(*a);
    EXPECT_NEAR(Flat(a->transform->position(), c.destination), c.straightGap, 0.25f);
    EXPECT_TRUE(a->hasPath());
    EXPECT_LT(glm::length(a->desiredVelocity()), 0.01f);
    // The destination walks off: the agent follows and stops short again.
    ASSERT_TRUE(a->SetDestination(c.destination + Vector3(-3, 0, 0)));
    UntilStill(*a);
    EXPECT_NEAR(Flat(a->transform->position(), c.destination + Vector3(-3, 0, 0)), c.straightGap, 0.25f);
    world.DestroyImmediate(a->gameObject);
  }
}

TEST_F(AgentTest, AgentsBornOnOnePointSpreadOut) {
  std::vector<NavMeshAgent*> crowd;
  for (int i = 0; i < 6; ++i) crowd.push_back(Agent("Twin" + std::to_string(i), {3, 0, -5}));
  Seconds(1);
  for (size_t i = 0; i < crowd.size(); ++i)
    for (size_t j = i + 1; j < crowd.size(); ++j)
      EXPECT_GT(Flat(crowd[i]->transform->position(), crowd[j]->transform->position()), 0.5f) << i << " " << j;
  // Sent together to one point, they do not walk through each other on the way.
  for (NavMeshAgent* a : crowd) a->SetDestination({-3, 0, -5});
  float closest = 10;
  for (int f = 0; f < 150; ++f) {
    Frames(1);
    for (size_t i = 0; i < crowd.size(); ++i)
      for (size_t j = i + 1; j < crowd.size(); ++j)
        closest = std::min(closest, Flat(crowd[i]->transform->position(), crowd[j]->transform->position()));
  }
  EXPECT_GT(closest, 0.3f);
}

TEST_F(AgentTest, JoinsWhenItsObjectIsActivatedAndDoesNothingWhileDisabled) {
  GameObject* go = world.CreateGameObject("Late", nullptr, false);
  NavMeshAgent* a = go->AddComponent<NavMeshAgent>();
  go->transform()->SetPosition({5, 0.6f, -5});  // set after creation, before activation
  Frames(2);
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_EQ(Nav().AgentCount(), 0);
  go->SetActive(true);
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_LT(Flat(go->transform()->position(), {5, 0, -5}), 0.01f);
  EXPECT_NEAR(go->transform()->position().y, 0, 0.15f);  // put down on the floor

  ASSERT_TRUE(a->SetDestination({-5, 0, -5}));
  Seconds(0.5f);
  a->SetEnabled(false);
  const Vector3 stoppedAt = go->transform()->position();
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_EQ(Nav().AgentCount(), 0);
  EXPECT_FALSE(a->SetDestination({5, 0, 5}));
  EXPECT_FALSE(a->hasPath());
  EXPECT_EQ(a->velocity(), Vector3(0));
  EXPECT_EQ(a->remainingDistance(), 0);
  EXPECT_FALSE(a->Warp({0, 0, -5}));
  Seconds(1);
  EXPECT_EQ(go->transform()->position(), stoppedAt);

  a->SetEnabled(true);  // back where it stands, without its old destination
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_FALSE(a->hasPath());
  Seconds(1);
  EXPECT_LT(Flat(go->transform()->position(), stoppedAt), 0.01f);
}

TEST_F(AgentTest, DestroyedMidPathLeavesTheCrowdAndTheOthersWalkOn) {
  NavMeshAgent* doomed = Agent("Doomed", {0, 0, -4});
  NavMeshAgent* other = Agent("Other", {2, 0, -4});
  doomed->SetDestination({0, 0, 4});
  other->SetDestination({2, 0, 4});
  Seconds(1);
  world.Destroy(doomed->gameObject);
  Frames(1);
  EXPECT_EQ(Nav().AgentCount(), 1);
  UntilStill(*other);
  EXPECT_LT(Flat(other->transform->position(), {2, 0, 4}), 0.1f);
  // A disabled agent whose object is destroyed, and one destroyed with its component only.
  NavMeshAgent* off = Agent("Off", {-2, 0, -4});
  off->SetEnabled(false);
  world.Destroy(off->gameObject);
  world.Destroy(other);
  Frames(1);
  EXPECT_EQ(Nav().AgentCount(), 0);
}

TEST_F(AgentTest, OffTheMeshItIsLoggedAndDoesNothingUntilWarpedOn) {
  struct Case {
    const char* where;
    Vector3 position;
    bool placed;
  };
  const Case cases[] = {
      {"just above the floor", {4, 1.5f, 4}, true},
      {"a step beyond the floor's edge", {11, 0, 4}, true},
      {"inside the wall", {0, 1, 0}, true},
      {"far off", {40, 0, 40}, false},
      {"far below", {4, -10, 4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    log.Clear();
    NavMeshAgent* a = Agent("Lost", c.position);
    EXPECT_EQ(a->isOnNavMesh(), c.placed);
    EXPECT_EQ(log.Count(LogLevel::Warning, "NavMeshAgent on 'Lost' is not on the navigation mesh"), c.placed ? 0 : 1);
    if (c.placed) {
      EXPECT_NEAR(a->transform->position().y, 0, 0.15f);
      EXPECT_FALSE(InWall(a->transform->position()));
    } else {
      EXPECT_FALSE(a->SetDestination({0, 0, -4}));
      Seconds(0.5f);
      EXPECT_EQ(a->transform->position(), c.position);
      EXPECT_FALSE(a->Warp({40, 0, 45}));
      EXPECT_TRUE(a->Warp({-4, 0, -4}));
      EXPECT_TRUE(a->isOnNavMesh());
      EXPECT_LT(Flat(a->transform->position(), {-4, 0, -4}), 0.01f);
    }
    world.DestroyImmediate(a->gameObject);
  }
}

TEST_F(AgentTest, WarpsAndOutsideMovesKeepTheDestination) {
  NavMeshAgent* a = Agent("Walker", {-8, 0, -8});
  ASSERT_TRUE(a->SetDestination({8, 0, -8}));
  Seconds(0.5f);
  ASSERT_TRUE(a->Warp({0, 0, 8}));  // to the far side of the wall
  EXPECT_LT(Flat(a->transform->position(), {0, 0, 8}), 0.01f);
  EXPECT_TRUE(a->pathPending());
  Frames(1);
  EXPECT_GT(a->remainingDistance(), 17);  // round the wall again

  // A teleport by other code counts at the next update.
  a->transform->SetPosition({6, 0, -4});
  Frames(1);
  EXPECT_LT(Flat(a->transform->position(), {6, 0, -4}), 0.01f);
  EXPECT_LT(a->remainingDistance(), 5);
  UntilStill(*a);
  EXPECT_LT(Flat(a->transform->position(), {8, 0, -8}), 0.1f);

  // A jump: other code lifts the object for a while; the agent leaves the height alone, then walks on.
  ASSERT_TRUE(a->SetDestination({-8, 0, -8}));
  Seconds(0.3f);
  for (int f = 0; f < 20; ++f) {
    Vector3 p = a->transform->position();
    p.y = 2 * std::sin(3.14159f * static_cast<float>(f + 1) / 21);
    a->transform->SetPosition(p);
    Frames(1);
    EXPECT_EQ(a->transform->position(), p) << f;  // what the jump wrote holds this frame
  }
  Vector3 landed = a->transform->position();
  landed.y = 0;
  a->transform->SetPosition(landed);
  UntilStill(*a);
  EXPECT_LT(Flat(a->transform->position(), {-8, 0, -8}), 0.1f);
  EXPECT_NEAR(a->transform->position().y, 0, 0.15f);

  // Pushed off the mesh by other code: it leaves the mesh.
  log.Clear();
  a->transform->SetPosition({60, 0, 0});
  Frames(1);
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_EQ(log.Count(LogLevel::Warning, "was moved off the navigation mesh"), 1);
  Frames(5);
  EXPECT_EQ(a->transform->position(), Vector3(60, 0, 0));
}

TEST_F(AgentTest, SettingsChangedInTheCrowdApplyAtTheNextUpdate) {
  NavMeshAgent* a = Agent("Walker", {-9, 0, -6}, 2);
  a->SetDestination({9, 0, -6});
  Seconds(1);
  auto speedOver = [&](float seconds) {
    const Vector3 from = a->transform->position();
    Seconds(seconds);
    return Flat(a->transform->position(), from) / seconds;
  };
  EXPECT_NEAR(speedOver(1), 2, 0.15f);
  a->speed = 4;
  Seconds(0.2f);
  EXPECT_NEAR(speedOver(1), 4, 0.2f);
  a->isStopped = true;
  Seconds(0.5f);
  EXPECT_LT(speedOver(0.5f), 0.01f);
  EXPECT_TRUE(a->hasPath());
  a->acceleration = 4;
  a->isStopped = false;
  Seconds(0.5f);
  EXPECT_NEAR(glm::length(a->velocity()), 2, 0.15f);  // half way up to its top speed
  Seconds(1);
  EXPECT_NEAR(speedOver(0.5f), 4, 0.2f);

  // A larger radius keeps a standing neighbour further off.
  NavMeshAgent* b = Agent("Neighbour", {0, 0, 5});
  NavMeshAgent* c = Agent("Other", {0.5f, 0, 5});
  Seconds(1);
  EXPECT_NEAR(Flat(b->transform->position(), c->transform->position()), 0.6f, 0.1f);
  b->radius = 1;
  Seconds(1);
  EXPECT_NEAR(Flat(b->transform->position(), c->transform->position()), 1.3f, 0.1f);
}

TEST_F(AgentTest, BadSettingsAreLoggedOnceAndReadAsSoundValues) {
  NavMeshAgent* a = Agent("Broken", {-4, 0, -4});
  a->speed = std::nanf("");
  a->radius = -1;
  a->SetDestination({4, 0, -4});
  Seconds(1);
  EXPECT_EQ(log.Count(LogLevel::Error, "NavMeshAgent on 'Broken': speed nan"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "NavMeshAgent on 'Broken': radius -1"), 1);
  EXPECT_LT(Flat(a->transform->position(), {-4, 0, -4}), 0.01f);  // read as 0: it stays
  a->speed = 3;
  Seconds(1);
  EXPECT_GT(Flat(a->transform->position(), {-4, 0, -4}), 2);
}

TEST_F(AgentTest, WritesItsTransformOnlyWithUpdatePositionAndUpdateRotation) {
  NavMeshAgent* turning = Agent("Turning", {-8, 0, -5});
  NavMeshAgent* fixed = Agent("Fixed", {-8, 0, 5});
  NavMeshAgent* ghost = Agent("Ghost", {-8, 0, -8});
  fixed->updateRotation = false;
  ghost->updatePosition = false;
  turning->angularSpeed = 360;
  turning->SetDestination({8, 0, -5});  // along +X
  fixed->SetDestination({8, 0, 5});
  ghost->SetDestination({8, 0, -8});
  Seconds(1);
  EXPECT_NEAR(glm::dot(turning->transform->forward(), Vector3(1, 0, 0)), 1, 1e-3f);
  EXPECT_EQ(fixed->transform->rotation(), Quaternion(1, 0, 0, 0));
  EXPECT_GT(fixed->transform->position().x, -6);  // it still walks
  EXPECT_GT(glm::dot(fixed->desiredVelocity(), Vector3(1, 0, 0)), 1);
  EXPECT_EQ(ghost->transform->position().x, -8);  // the agent walks, its transform stays
  EXPECT_GT(ghost->remainingDistance(), 0);
  EXPECT_LT(ghost->remainingDistance(), 14);
  ghost->updatePosition = true;
  Frames(1);
  EXPECT_GT(ghost->transform->position().x, -6);
}

TEST_F(AgentTest, NothingMovesWhileTimeIsStopped) {
  NavMeshAgent* a = Agent("Walker", {-4, 0, -4});
  a->SetDestination({4, 0, -4});
  Seconds(0.5f);
  world.Clock().timeScale = 0;
  const Vector3 at = a->transform->position();
  Seconds(1);
  EXPECT_EQ(a->transform->position(), at);
  world.Clock().timeScale = 1;
  Seconds(0.5f);
  EXPECT_GT(Flat(a->transform->position(), at), 0.5f);
}

TEST_F(AgentTest, FollowsATargetThatWalksOrHopsBehindAWall) {
  Box("Thin", 6.5f, 10, 4.95f, 5.05f, 0, 2);  // a thin wall right of the big one's end, to the floor's edge
  Nav().buildSettings.agentRadius = 0.1f;     // so the mesh on its two sides lies under a metre apart
  NavMeshAgent* a = Agent("Chaser", {0, 0, -3});
  Vector3 target{0, 0, -6};
  for (int f = 0; f < 1000; ++f) {
    // The target strolls round the big wall's left end to its far side, then waits there.
    if (target.x > -7.5f && target.z < 0) target.x -= 0.05f;
    else if (target.z < 4) target.z += 0.05f;
    else if (target.x < 0) target.x += 0.05f;
    ASSERT_TRUE(a->SetDestination(target));
    Frames(1);
  }
  EXPECT_LT(Flat(a->transform->position(), target), 0.2f);
  // Under a metre across the thin wall: the way round is found, not the near side of the wall.
  for (const Vector3& spot : {Vector3(8.5f, 0, 4.6f), Vector3(8.5f, 0, 5.4f)}) {
    ASSERT_TRUE(a->SetDestination(spot));
    UntilStill(*a);
    // The mesh keeps off the wall, and steering keeps the agent a radius off the mesh's edge.
    EXPECT_EQ(a->transform->position().z > 5, spot.z > 5);
    EXPECT_LT(Flat(a->transform->position(), spot), 0.8f);
  }
}

TEST_F(AgentTest, ACrowdLargerThanItsFirstSizeKeepsEveryDestination) {
  std::vector<NavMeshAgent*> crowd;
  for (int i = 0; i < 40; ++i) {
    // Four rows of ten that cross the floor in file, the front row going furthest.
    const float x = -9.0f + static_cast<float>(i % 10) * 2, row = static_cast<float>(i / 10);
    NavMeshAgent* a = Agent("Many" + std::to_string(i), {x, 0, -9 + row});
    a->SetDestination({x, 0, 6 + row});
    crowd.push_back(a);
    if (i % 8 == 0) Frames(1);  // some paths are found before the crowd grows
  }
  EXPECT_EQ(Nav().AgentCount(), 40);
  Seconds(12);
  for (NavMeshAgent* a : crowd) EXPECT_LT(a->remainingDistance(), 0.3f) << a->gameObject->name;
}

TEST_F(AgentTest, MovesAfterTheFramesUpdateAndTweensAndBeforeItsLateUpdate) {
  // Steering as the fighters do it: a destination given in Update, the position read in LateUpdate.
  struct Steer : Behaviour {
    NavMeshAgent* agent = nullptr;
    Vector3 inUpdate{0}, inLate{0};
    void Update() override {
      inUpdate = transform->position();
      agent->SetDestination({8, 0, -5});
    }
    void LateUpdate() override { inLate = transform->position(); }
  };
  NavMeshAgent* a = Agent("Fighter", {-8, 0, -5});
  Steer* steer = a->gameObject->AddComponent<Steer>();
  steer->agent = a;
  Frames(3);
  EXPECT_GT(steer->inLate.x, steer->inUpdate.x);  // moved in the frame the destination was given
  const Vector3 late = steer->inLate;
  Frames(1);
  EXPECT_EQ(steer->inUpdate, late);  // and nothing between LateUpdate and the next Update
}

TEST_F(AgentTest, TriggersSeeAnAgentMovedBodyEnterAndLeave) {
  struct Zone : Behaviour {
    std::vector<std::string> heard;
    void OnTriggerEnter(Collider* other) override { heard.push_back("enter " + other->gameObject->tag); }
    void OnTriggerExit(Collider* other) override { heard.push_back("exit " + other->gameObject->tag); }
  };
  GameObject* pad = world.CreateGameObject("Pad");
  pad->transform()->SetPosition({0, 0.5f, -5});
  BoxCollider* volume = pad->AddComponent<BoxCollider>();
  volume->isTrigger = true;
  volume->size = {2, 1, 2};
  Zone* zone = pad->AddComponent<Zone>();

  NavMeshAgent* a = Agent("Fighter", {-6, 0, -5});
  a->gameObject->tag = "Creature";
  a->gameObject->AddComponent<SphereCollider>()->center = {0, 0.5f, 0};
  a->gameObject->AddComponent<Rigidbody>()->isKinematic = true;
  a->SetDestination({6, 0, -5});
  Seconds(1);
  EXPECT_TRUE(zone->heard.empty());
  for (int i = 0; i < 300 && zone->heard.size() < 2; ++i) Frames(1);
  EXPECT_EQ(zone->heard, (std::vector<std::string>{"enter Creature", "exit Creature"}));
  EXPECT_GT(a->transform->position().x, 1.4f);  // it left the 2 m pad when the exit came
}

}  // namespace
}  // namespace engine::testing
