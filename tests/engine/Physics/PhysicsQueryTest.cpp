/*
 * Checks raycasts, sphere overlaps and collider bounds against a fixed row of objects whose
 * distances can be worked out by hand. The Physics calls take no world argument; the fixture makes
 * its own world the current one before the scene is built. Most tests query without running a
 * physics step, so colliders must be visible to queries as soon as they are added or moved. Layer
 * masks and the trigger flag decide which of the objects in the row can be found.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/Physics/PhysicsFixture.h"
#include "engine/LogCapture.h"
#include "engine/Physics/Physics.h"

namespace engine::testing {
namespace {

// Along +Z from the origin: a trigger ball at z 2 (layer 0), a box at z 5 (layer 0), a box at z 10 (layer 3),
// and a kinematic body at z 15 (layer 4) whose collider sits on a child object.
class QueryTest : public PhysicsTest {
 protected:
  // Creation order matters: a later test picks "near" as root object 1. Positions are in world
  // space, so "part" lies on the ray at y = 0 although its parent is at y = 3, and "other part" at
  // y = 6 stays off it.
  QueryTest() {
    Add<SphereCollider>(Object("trigger", {0, 0, 2}), true);
    Add<BoxCollider>(Object("near", {0, 0, 5}));
    GameObject* far = Object("far", {0, 0, 10});
    far->layer = 3;
    Add<BoxCollider>(far);
    GameObject* body = Object("body", {0, 3, 15});
    body->layer = 4;
    Body(body, true);
    GameObject* part = Object("part", {0, 0, 15}, body->transform());
    part->layer = 4;
    Add<BoxCollider>(part);
    Add<BoxCollider>(Object("other part", {0, 6, 15}, body->transform()))->gameObject->layer = 4;
  }
  // Gives a miss an empty name, so hits and misses compare against the same table column.
  static std::string NameOf(const RaycastHit& h) { return h.collider ? h.collider->gameObject->name : ""; }
};

TEST_F(QueryTest, RaycastFindsTheClosestColliderOnTheMaskedLayers) {
  struct Case {
    uint32_t mask;
    bool hitTriggers;
    float maxDistance;
    const char* hit;  // "" for none
    float distance;
  };
  // Distances run to the near surface, half a metre before the centre: the box at z 5 is hit at
  // 4.5, which a limit of 4 does not reach. The mask ~1u drops layer 0, and with it both "trigger"
  // and "near", leaving "far" first.
  const Case cases[] = {
      {Physics::kAllLayers, false, Physics::kInfinity, "near", 4.5f},
      {Physics::kAllLayers, true, Physics::kInfinity, "trigger", 1.5f},
      {Physics::kAllLayers, false, 4.0f, "", 0},
      {1u << 3, false, Physics::kInfinity, "far", 9.5f},
      {1u << 4, false, Physics::kInfinity, "part", 14.5f},
      {~1u, true, Physics::kInfinity, "far", 9.5f},
      {1u << 5, true, Physics::kInfinity, "", 0},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask, hit, c.hitTriggers);
    EXPECT_EQ(found, c.hit[0] != 0) << c.hit;
    EXPECT_EQ(NameOf(hit), c.hit);
    if (!found) continue;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.hit;
    // The ray starts at the origin along +Z, so the hit point's z equals the distance; the normal
    // points back at the ray.
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f) << c.hit;
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f) << c.hit;
  }
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, 1u << 4, hit));
  // The body is found on the parent, while the transform is that of the child carrying the
  // collider.
  EXPECT_EQ(hit.rigidbody(), hit.collider->gameObject->ParentObject()->GetComponent<Rigidbody>());
  EXPECT_EQ(hit.transform(), hit.collider->transform);
}

TEST_F(QueryTest, RaycastAllListsEveryHitNearestFirst) {
  std::vector<std::string> names;
  // The direction has length 2, so this also covers a direction that is not normalised.
  for (const RaycastHit& h : Physics::RaycastAll({0, 0, 0}, {0, 0, 2}, 100, Physics::kAllLayers, true))
    names.push_back(NameOf(h));
  EXPECT_EQ(names, (std::vector<std::string>{"trigger", "near", "far", "part"}));
}

TEST_F(QueryTest, RayFromInsideAColliderMissesIt) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit));
  EXPECT_EQ(NameOf(hit), "far");
  ASSERT_TRUE(Physics::Raycast({0, 0, 2}, {0, 0, 1}, 100, Physics::kAllLayers, hit, true));
  EXPECT_EQ(NameOf(hit), "near") << "from inside the trigger ball";
}

// Uses the plain fixture to start from an empty world.
TEST_F(PhysicsTest, BoundsFollowCentreScaleAndRotation) {
  GameObject* boxObject = Object("box", {10, 0, 0});
  boxObject->transform()->SetLocalScale({1, 2, 1});
  boxObject->transform()->SetRotation(math::Euler(0, 90, 0));
  BoxCollider* box = Add<BoxCollider>(boxObject);
  box->size = {2, 1, 4};
  box->center = {0, 0, 1};
  GameObject* ballObject = Object("ball", {0, 5, 0});
  ballObject->transform()->SetLocalScale({1, 3, 1});
  SphereCollider* ball = Add<SphereCollider>(ballObject);
  CapsuleCollider* capsule = Add<CapsuleCollider>(Object("capsule", {0, 0, -3}));
  struct Case {
    Collider* collider;
    Vector3 center, extents;
  };
  // The box's scaled size is (2, 2, 4), half of that (1, 1, 2), and the quarter turn about Y swaps
  // x and z to give (2, 1, 1); its centre offset turns from +Z to +X, hence 11. The ball takes the
  // largest scale axis for its radius: 0.5 * 3 = 1.5 all round.
  const Case cases[] = {{box, {11, 0, 0}, {2, 1, 1}}, {ball, {0, 5, 0}, Vector3(1.5f)}, {capsule, {0, 0, -3}, {0.5f, 1, 0.5f}}};
  for (const Case& c : cases) {
    const Bounds b = c.collider->bounds();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(b.center[axis], c.center[axis], 1e-4f) << c.collider->gameObject->name;
      EXPECT_NEAR(b.extents[axis], c.extents[axis], 1e-4f) << c.collider->gameObject->name;
    }
  }
}

TEST_F(QueryTest, QueriesSeeStaticCollidersWhereTheirTransformsAreNow) {
  RaycastHit hit;
  // No step runs between this move and the ray, so a stale pose would report 4.5 instead of 2.5.
  World::Current().RootObjects()[1]->transform()->SetPosition({0, 0, 3});  // "near"
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers, hit));
  EXPECT_EQ(NameOf(hit), "near");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST_F(QueryTest, OverlapSphereFindsTouchingCollidersOnTheMaskedLayers) {
  struct Case {
    Vector3 center;
    float radius;
    uint32_t mask;
    bool hitTriggers;
    std::vector<std::string> found;  // sorted
  };
  // Mere contact counts: from z 3.5 a radius of 1 just reaches the trigger's edge at 2.5 and the
  // box face at 4.5, while 0.4 reaches neither. The last row lies wholly inside "part" and still
  // finds it, unlike a ray started inside a collider.
  const Case cases[] = {
      {{0, 0, 3.5f}, 1.0f, Physics::kAllLayers, false, {"near"}},
      {{0, 0, 3.5f}, 1.0f, Physics::kAllLayers, true, {"near", "trigger"}},
      {{0, 0, 3.5f}, 0.4f, Physics::kAllLayers, true, {}},
      {{0, 0, 7.5f}, 3.0f, 1u << 3, false, {"far"}},
      {{0, 3, 15}, 3.2f, Physics::kAllLayers, false, {"other part", "part"}},
      {{0, 0, 15}, 0.1f, 1u << 4, false, {"part"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (Collider* col : Physics::OverlapSphere(c.center, c.radius, c.mask, c.hitTriggers))
      names.push_back(col->gameObject->name);
    // Sorted because this test does not depend on the order of overlap results.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.found) << "at z " << c.center.z << " radius " << c.radius;
  }
}

// A zero direction, a negative distance and a negative radius each yield an empty result; for the
// radius, exactly one error is expected too.
TEST_F(QueryTest, BadQueriesFindNothing) {
  LogCapture logs;
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100, Physics::kAllLayers, hit));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1, Physics::kAllLayers, hit));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, -1).empty());
  EXPECT_EQ(logs.Count(LogLevel::Error, "OverlapSphere"), 1);
}

}  // namespace
}  // namespace engine::testing
