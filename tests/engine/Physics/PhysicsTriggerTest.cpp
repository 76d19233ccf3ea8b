#include <gtest/gtest.h>

#include "tests/engine/Physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using TriggerTest = PhysicsTest;
using Log = std::vector<std::string>;

// A static trigger zone (2 m box at the origin) and a kinematic ball that moves through it.
class ZoneTest : public PhysicsTest {
 protected:
  ZoneTest() {
    zone = Object("zone", {0, 0, 0});
    Add<BoxCollider>(zone, true)->size = Vector3(2);
    Listen(zone);
    ball = Object("ball", {-5, 0, 0});
    ballCollider = Add<SphereCollider>(ball);
    ballBody = Body(ball, true);
    Listen(ball);
    StepOnce();
  }
  // Moves the ball to x at the next step and returns what the step's callbacks heard.
  Log MoveTo(float x) {
    ballBody->MovePosition({x, 0, 0});
    StepOnce();
    return TakeLog();
  }
  GameObject* zone = nullptr;
  GameObject* ball = nullptr;
  SphereCollider* ballCollider = nullptr;
  Rigidbody* ballBody = nullptr;
};

TEST_F(ZoneTest, EnterStayExitInOrderOncePerStep) {
  EXPECT_EQ(MoveTo(-3), Log{});
  EXPECT_EQ(MoveTo(-1), (Log{"zone enter ball", "ball enter zone"}));
  EXPECT_EQ(Sim().TriggerEvents().size(), 1u);
  EXPECT_EQ(Sim().TriggerEvents()[0].phase, TriggerPhase::Enter);
  EXPECT_EQ(Sim().TriggerEvents()[0].trigger.Get()->gameObject, zone);
  EXPECT_EQ(MoveTo(0), (Log{"zone stay ball", "ball stay zone"}));
  EXPECT_EQ(MoveTo(1), (Log{"zone stay ball", "ball stay zone"}));
  EXPECT_EQ(MoveTo(3), (Log{"zone exit ball", "ball exit zone"}));
  EXPECT_EQ(MoveTo(3), Log{});
  EXPECT_TRUE(Sim().TriggerEvents().empty());

  // One long frame of five fixed steps inside: five stays, one per step.
  MoveTo(0);
  world.Step(0.1f);
  Log fiveStays;
  for (int i = 0; i < 5; ++i) fiveStays.insert(fiveStays.end(), {"zone stay ball", "ball stay zone"});
  EXPECT_EQ(TakeLog(), fiveStays);
}

TEST_F(ZoneTest, TeleportOutRaisesExit) {
  MoveTo(0);
  ballBody->Teleport({50, 0, 0});
  StepOnce();
  EXPECT_EQ(TakeLog(), (Log{"zone exit ball", "ball exit zone"}));
  // A plain transform move counts the same, back in and out again.
  ball->transform()->SetPosition({0.5f, 0, 0});
  StepOnce();
  EXPECT_EQ(TakeLog(), (Log{"zone enter ball", "ball enter zone"}));
  ball->transform()->SetPosition({-50, 0, 0});
  StepOnce();
  EXPECT_EQ(TakeLog(), (Log{"zone exit ball", "ball exit zone"}));
}

TEST_F(ZoneTest, EnableWhileOverlappingRaisesEnterAndDisableRaisesExit) {
  MoveTo(0);
  TakeLog();
  struct Case {
    const char* action;
    Log heard;  // at the next step
  };
  const Case cases[] = {
      {"disable collider", {"zone exit ball", "ball exit zone"}},
      {"", {}},
      {"enable collider", {"zone enter ball", "ball enter zone"}},
      {"deactivate ball", {"zone exit ball"}},
      {"activate ball", {"zone enter ball", "ball enter zone"}},
      {"disable and enable collider", {"zone exit ball", "ball exit zone", "zone enter ball", "ball enter zone"}},
      {"", {"zone stay ball", "ball stay zone"}},
  };
  for (const Case& c : cases) {
    const std::string a = c.action;
    if (a == "disable collider") ballCollider->SetEnabled(false);
    if (a == "enable collider") ballCollider->SetEnabled(true);
    if (a == "deactivate ball") ball->SetActive(false);
    if (a == "activate ball") ball->SetActive(true);
    if (a == "disable and enable collider") {
      ballCollider->SetEnabled(false);
      ballCollider->SetEnabled(true);
    }
    StepOnce();
    EXPECT_EQ(TakeLog(), c.heard) << "after '" << c.action << "'";
  }
}

TEST_F(ZoneTest, ColliderDestroyedOrDisabledDuringDispatchDropsItsPair) {
  struct Case {
    const char* action;  // what the zone does to the victim when it hears the victim enter
    Log firstStep;
    Log nextStep;
  };
  const Case cases[] = {
      {"Destroy", {"zone enter ball", "ball enter zone", "zone enter victim"}, {"zone stay ball", "ball stay zone"}},
      {"DestroyImmediate", {"zone enter ball", "ball enter zone", "zone enter victim"}, {"zone stay ball", "ball stay zone"}},
      {"disable", {"zone enter ball", "ball enter zone", "zone enter victim"},
       {"zone exit victim", "victim exit zone", "zone stay ball", "ball stay zone"}},
  };
  MoveTo(-5);
  for (const Case& c : cases) {
    const Ref<GameObject> victim = Object("victim", {0, 0.5f, 0});
    Add<SphereCollider>(victim.Get());
    Body(victim.Get(), true);
    Listen(victim.Get());
    const std::string action = c.action;
    zone->GetComponent<TriggerLog>()->onEnter = [&](Collider* other) {
      if (other->gameObject->name != "victim") return;
      if (action == "Destroy") world.Destroy(other->gameObject);
      if (action == "DestroyImmediate") world.DestroyImmediate(other->gameObject);
      if (action == "disable") other->SetEnabled(false);
    };
    EXPECT_EQ(MoveTo(0), c.firstStep) << c.action;
    EXPECT_EQ(MoveTo(0), c.nextStep) << c.action;
    EXPECT_EQ(MoveTo(-5), (Log{"zone exit ball", "ball exit zone"})) << c.action;
    world.Destroy(victim.Get());
    zone->GetComponent<TriggerLog>()->onEnter = nullptr;
  }
}

// Sphere and capsule pairs are tested exactly: the capsule's tip, its side and its axis along each direction.
TEST_F(TriggerTest, CapsuleAgainstSphereOverlapsByDistanceOfTheirCores) {
  GameObject* zone = Object("zone", {0, 0, 0});
  Add<SphereCollider>(zone, true)->radius = 0.5f;
  GameObject* walker = Object("walker", {0, 10, 0});
  auto* capsule = Add<CapsuleCollider>(walker);
  capsule->radius = 0.25f;
  capsule->height = 2;  // axis ends 0.75 m from the centre; overlap below 0.75 m from the axis segment
  Rigidbody* rb = Body(walker, true);
  struct Case {
    int direction;
    Vector3 at;
    bool overlaps;
  };
  const Case cases[] = {
      {1, {0, 1.4f, 0}, true},   {1, {0, 1.6f, 0}, false},  {1, {0.7f, 0.5f, 0}, true},
      {1, {0.8f, 0.5f, 0}, false}, {0, {1.4f, 0, 0}, true},   {0, {0, 0, 0.8f}, false},
      {2, {0, 0, -1.4f}, true},  {2, {0.5f, 0.5f, 0.5f}, true}, {2, {0.6f, 0.6f, 1.4f}, false},
  };
  for (const Case& c : cases) {
    capsule->direction = c.direction;
    rb->Teleport(c.at);
    StepOnce();
    bool overlapping = false;
    for (const TriggerEvent& e : Sim().TriggerEvents())
      if (e.phase != TriggerPhase::Exit) overlapping = true;
    EXPECT_EQ(overlapping, c.overlaps) << "direction " << c.direction << " at " << c.at.x << "," << c.at.y << ","
                                       << c.at.z;
  }
}

TEST_F(TriggerTest, PairsNeedATriggerAndARigidbody) {
  struct Case {
    bool aTrigger, aBody, bTrigger, bBody;
    bool reported;
  };
  const Case cases[] = {
      {true, false, false, false, false},  // static trigger, static collider
      {true, false, true, false, false},   // two static triggers
      {false, true, false, false, false},  // no trigger
      {true, false, false, true, true},    // static trigger, kinematic collider
      {true, true, false, false, true},    // kinematic trigger, static collider
      {true, true, true, true, true},      // two kinematic triggers
  };
  int row = 0;
  for (const Case& c : cases) {
    const float x = row * 10.0f;
    GameObject* a = Object("a" + std::to_string(row), {x, 0, 0});
    Add<SphereCollider>(a, c.aTrigger);
    if (c.aBody) Body(a, true);
    GameObject* b = Object("b" + std::to_string(row), {x + 0.5f, 0, 0});
    Add<BoxCollider>(b, c.bTrigger);
    if (c.bBody) Body(b, true);
    StepOnce();
    EXPECT_EQ(Sim().TriggerEvents().size(), c.reported ? 1u : 0u) << "row " << row;
    Destroy(a);
    Destroy(b);
    ++row;
  }
}

TEST_F(TriggerTest, CollidersOfABodyReportToTheBodyObjectAndNeverToEachOther) {
  GameObject* zone = Object("zone", {0, 0, 0});
  Add<SphereCollider>(zone, true);
  Listen(zone);
  GameObject* cart = Object("cart", {-10, 0, 0});
  Rigidbody* rb = Body(cart, true);
  Listen(cart);
  GameObject* front = Object("front", {-9, 0, 0}, cart->transform());
  Add<BoxCollider>(front)->size = Vector3(0.5f);
  Listen(front);
  GameObject* back = Object("back", {-11, 0, 0}, cart->transform());
  Add<BoxCollider>(back)->size = Vector3(0.5f);
  GameObject* sensor = Object("sensor", {-10, 2, 0}, cart->transform());
  Add<SphereCollider>(sensor, true);
  StepOnce();
  EXPECT_EQ(TakeLog(), Log{}) << "the cart's own colliders do not pair";

  // Only the front enters: the cart hears it too, as a collider of its body.
  rb->MovePosition({-1, 0, 0});
  StepOnce();
  EXPECT_EQ(TakeLog(), (Log{"zone enter front", "front enter zone", "cart enter zone"}));
  // The front leaves as the back comes in: the front object exits, while the cart, one body, stays.
  rb->MovePosition({1, 0, 0});
  StepOnce();
  EXPECT_EQ(TakeLog(), (Log{"front exit zone", "zone stay back", "cart stay zone"}));
  rb->MovePosition({3, 0, 0});
  StepOnce();
  EXPECT_EQ(TakeLog(), (Log{"zone exit back", "cart exit zone"}));
}

// A model with a solid capsule and two trigger spheres on one body, at a pad of two overlapping trigger
// boxes: each side hears one enter, one stay per step and one exit, whichever colliders overlap.
TEST_F(TriggerTest, AnObjectIsHeardOncePerStepHoweverManyCollidersEitherSideCarries) {
  GameObject* pad = Object("pad", {0, 0, 0});
  Add<BoxCollider>(pad, true)->size = Vector3(2, 1, 2);
  auto* inner = Add<BoxCollider>(pad, true);
  inner->size = Vector3(1, 1, 1);
  Listen(pad);
  GameObject* model = Object("model", {-5, 0, 0});
  auto* capsule = Add<CapsuleCollider>(model);
  capsule->radius = 0.35f;
  capsule->height = 2;
  auto* body = Add<SphereCollider>(model, true);
  body->radius = 0.5f;
  auto* reach = Add<SphereCollider>(model, true);
  reach->radius = 0.7f;
  Rigidbody* rb = Body(model, true);
  Listen(model);
  StepOnce();
  struct Case {
    const char* action;
    Log heard;       // at the next step
    size_t pairEvents;  // collider pair events of that step
  };
  const Case cases[] = {
      {"to -1.4", {"pad enter model", "model enter pad"}, 2},  // the spheres touch the outer box only
      {"to 0", {"pad stay model", "model stay pad"}, 6},        // every collider of both sides overlaps
      {"disable reach", {"pad stay model", "model stay pad"}, 6},
      {"to -1.4", {"pad stay model", "model stay pad"}, 4},  // the smaller sphere alone, in the outer box
      {"disable body", {"pad exit model", "model exit pad"}, 1},
      {"enable reach", {"pad enter model", "model enter pad"}, 1},
      {"to -5", {"pad exit model", "model exit pad"}, 1},
      {"", {}, 0},
  };
  for (const Case& c : cases) {
    const std::string a = c.action;
    if (a == "to -1.4") rb->MovePosition({-1.4f, 0, 0});
    if (a == "to 0") rb->MovePosition({0, 0, 0});
    if (a == "to -5") rb->MovePosition({-5, 0, 0});
    if (a == "disable reach") reach->SetEnabled(false);
    if (a == "enable reach") reach->SetEnabled(true);
    if (a == "disable body") body->SetEnabled(false);
    StepOnce();
    EXPECT_EQ(TakeLog(), c.heard) << "after '" << c.action << "'";
    EXPECT_EQ(Sim().TriggerEvents().size(), c.pairEvents) << "after '" << c.action << "'";
  }

  // A long frame of five steps inside: five stays on each side.
  rb->MovePosition({0, 0, 0});
  StepOnce();
  TakeLog();
  world.Step(0.1f);
  Log fiveStays;
  for (int i = 0; i < 5; ++i) fiveStays.insert(fiveStays.end(), {"pad stay model", "model stay pad"});
  EXPECT_EQ(TakeLog(), fiveStays);
}

}  // namespace
}  // namespace engine::testing
