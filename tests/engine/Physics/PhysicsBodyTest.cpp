/*
 * Drives rigidbodies through a real world and checks where they end up, how fast they move and
 * which collider belongs to which body. A test builds objects with the fixture's helpers, sets
 * plain fields or calls the body, then advances time with StepOnce or Seconds; requests such as
 * MovePosition and AddForce show their effect only after the next physics step, so the step has to
 * come between the call and the check. Expected values are worked out from the 0.02 s fixed step.
 * Several tests put table rows in one shared world and space them apart so the bodies do not
 * touch.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/Physics/PhysicsFixture.h"
#include "engine/LogCapture.h"
#include "engine/TemplateAsset.h"

namespace engine::testing {
namespace {

using BodyTest = PhysicsTest;

// Rest heights follow from the lowest point of the collider. A ball of radius 0.5 rests with its
// centre at 0.5, and at scale 2 its radius becomes 1, so it rests at 1. The capsule is 2 m high
// and centred 1 m above the origin, which puts its lower tip exactly on the origin: rest height 0.
TEST_F(BodyTest, DynamicBodiesFallAndRestOnAStaticBox) {
  struct Case {
    float scale;    // of the body's object
    bool capsule;   // an upright capsule standing on the object's origin, else a ball around it
    float restY;    // the object's height at rest on the floor (top at y = 0)
  };
  const Case cases[] = {{1, false, 0.5f}, {2, false, 1.0f}, {1, true, 0.0f}};
  GameObject* floor = Object("floor", {0, -0.5f, 0});
  Add<BoxCollider>(floor)->size = {20, 1, 20};
  std::vector<Rigidbody*> bodies;
  for (const Case& c : cases) {
    GameObject* go = Object("body", {bodies.size() * 5.0f, 3, 2});
    go->transform()->SetLocalScale(Vector3(c.scale));
    if (c.capsule)
      Add<CapsuleCollider>(go)->center = {0, 1, 0};
    else
      Add<SphereCollider>(go);
    bodies.push_back(Body(go, false));
    // An upright capsule balances on a round tip, so without frozen rotation it could topple and
    // its origin would leave the floor.
    if (c.capsule) bodies.back()->constraints = RigidbodyConstraints::FreezeRotation;
  }
  Seconds(0.5f);
  // Falling from 3 m, the bodies are near 1.8 m with about -4.9 m/s here. That is above the
  // highest rest height of 1, so this samples free fall before any landing.
  for (Rigidbody* rb : bodies) {
    EXPECT_LT(rb->position().y, 2.0f);  // 0.5 s of free fall: 1.2 m
    EXPECT_LT(rb->velocity().y, -3.0f);
  }
  Seconds(2.5f);
  for (size_t i = 0; i < bodies.size(); ++i) {
    const Vector3 p = bodies[i]->position();
    EXPECT_NEAR(p.y, cases[i].restY, 0.03f) << "row " << i;
    EXPECT_NEAR(p.x, i * 5.0f, 0.01f);
    EXPECT_NEAR(p.z, 2, 0.01f);
    EXPECT_NEAR(glm::length(bodies[i]->velocity()), 0, 0.05f);
  }
}

TEST_F(BodyTest, KinematicMovePositionReachesItsTargetAtTheStep) {
  GameObject* go = Object("mover", {0, 0, 0});
  Add<CapsuleCollider>(go);
  Rigidbody* rb = Body(go, true);
  // Runs a step at the start pose first, so the velocity checked later comes from the move alone.
  StepOnce();

  const Vector3 target{1, 0.5f, -2};
  const Quaternion turn = math::Euler(0, 90, 0);
  rb->MovePosition(target);
  rb->MoveRotation(turn);
  EXPECT_EQ(go->transform()->position(), Vector3(0)) << "the move waits for the step";
  StepOnce();
  EXPECT_EQ(go->transform()->position(), target);
  EXPECT_LT(math::Angle(go->transform()->rotation(), turn), 0.01f);
  // The move took one fixed step: that is its velocity, which pushes dynamic bodies.
  const Vector3 v = rb->velocity();
  // Velocity is displacement over one step: 1 / 0.02 = 50, 0.5 / 0.02 = 25 and -2 / 0.02 = -100
  // m/s.
  EXPECT_NEAR(v.x, 50, 0.01f);
  EXPECT_NEAR(v.y, 25, 0.01f);
  EXPECT_NEAR(v.z, -100, 0.01f);
  StepOnce();
  EXPECT_EQ(go->transform()->position(), target) << "a kinematic body stays where it was moved";
  // No new target was given, so this step has no displacement and the velocity of the previous
  // move must not linger.
  EXPECT_NEAR(glm::length(rb->velocity()), 0, 1e-4f);
}

// The unit boxes start with a 1 m gap between their faces. At 0.04 m per step the pusher closes it
// after 25 steps and ends at x = 0 with its front face at 0.5, so a crate that is not passed
// through has its centre near 1 or beyond. The check at 0.5 leaves room for contact tolerance.
TEST_F(BodyTest, KinematicBodyPushesDynamicBody) {
  GameObject* pusher = Object("pusher", {-2, 0, 0});
  Add<BoxCollider>(pusher);
  Rigidbody* kin = Body(pusher, true);
  GameObject* crate = Object("crate", {0, 0, 0});
  Add<BoxCollider>(crate);
  Rigidbody* rb = Body(crate, false);
  // There is no floor here; with gravity the crate would drop out of the pusher's path before
  // contact.
  rb->useGravity = false;
  for (int i = 1; i <= 50; ++i) {
    kin->MovePosition({-2 + i * 0.04f, 0, 0});
    StepOnce();
  }
  EXPECT_GT(crate->transform()->position().x, 0.5f);
}

TEST_F(BodyTest, FrozenAxesHoldAgainstVelocityAndGravity) {
  struct Case {
    RigidbodyConstraints constraints;
    bool gravity;
    Vector3 push;      // velocity change, m/s
    Vector3 spin;      // angular velocity change, rad/s
    // Both masks are compared per axis in each direction: a frozen axis that drifts fails, and so
    // does a free axis that stays still.
    Vector3 moves;     // 1 where the position must change, 0 where it must not
    Vector3 turns;     // the same for the angular velocity
  };
  using RC = RigidbodyConstraints;
  const Case cases[] = {
      {RC::None, false, {1, 1, 1}, {1, 2, 3}, {1, 1, 1}, {1, 1, 1}},
      {RC::FreezePositionY, true, {1, 1, 1}, {0, 0, 0}, {1, 0, 1}, {0, 0, 0}},
      {RC::FreezePositionX | RC::FreezePositionZ, false, {1, 1, 1}, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}},
      {RC::FreezeRotation, false, {0, 0, 0}, {1, 2, 3}, {0, 0, 0}, {0, 0, 0}},
      {RC::FreezeRotationX | RC::FreezeRotationZ, false, {0, 0, 0}, {1, 2, 3}, {0, 0, 0}, {0, 1, 0}},
      {RC::FreezeAll, true, {1, 1, 1}, {1, 2, 3}, {0, 0, 0}, {0, 0, 0}},
  };
  int row = 0;
  for (const Case& c : cases) {
    Rigidbody* rb = FloatingBall("body" + std::to_string(row), {row * 10.0f, 5, 0});
    rb->useGravity = c.gravity;
    rb->constraints = c.constraints;
    StepOnce();
    // Measured after a step with the constraints already in force, so only motion from the push
    // and, where enabled, gravity counts.
    const Vector3 start = rb->position();
    rb->AddForce(c.push, ForceMode::VelocityChange);
    rb->AddTorque(c.spin, ForceMode::VelocityChange);
    // Ten steps are 0.2 s, so a 1 m/s push moves a free axis about 0.2 m, far above the 1e-4
    // threshold. FloatingBall sets angular drag to 0, so the spin is not damped away meanwhile.
    for (int i = 0; i < 10; ++i) StepOnce();
    const Vector3 moved = glm::abs(rb->position() - start);
    const Vector3 w = glm::abs(rb->angularVelocity());
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_EQ(moved[axis] > 1e-4f, c.moves[axis] > 0) << "row " << row << " axis " << axis;
      EXPECT_EQ(w[axis] > 1e-4f, c.turns[axis] > 0) << "row " << row << " axis " << axis;
    }
    ++row;
  }
}

// Force scales with time and inverse mass: 10 / 2 * 0.02 = 0.1. Acceleration ignores mass: 10 *
// 0.02 = 0.2. Impulse ignores time: 10 / 2 = 5. VelocityChange ignores both and adds 10.
TEST_F(BodyTest, ForceModesChangeVelocityByTheirRule) {
  struct Case {
    ForceMode mode;
    float expected;  // m/s after one 0.02 s step of 10 units on a 2 kg body
  };
  const Case cases[] = {{ForceMode::Force, 0.1f},
                        {ForceMode::Acceleration, 0.2f},
                        {ForceMode::Impulse, 5},
                        {ForceMode::VelocityChange, 10}};
  int row = 0;
  for (const Case& c : cases) {
    Rigidbody* rb = FloatingBall("body" + std::to_string(row), {row * 10.0f, 0, 0});
    rb->mass = 2;
    StepOnce();
    rb->AddForce({10, 0, 0}, c.mode);
    StepOnce();
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << "row " << row;
    // A second step without a new AddForce: a force kept across steps would raise the first row
    // from 0.1 to 0.2.
    StepOnce();
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << "forces last one step, row " << row;
    ++row;
  }
}

TEST_F(BodyTest, PushOffCentreAlsoTurnsTheBody) {
  Rigidbody* rb = FloatingBall("ball", {0, 0, 0});
  // Pushing the right side forward turns the ball to the left: about -Y (left-handed, Y up).
  rb->AddForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
  StepOnce();
  EXPECT_GT(rb->velocity().z, 0.5f);
  EXPECT_LT(rb->angularVelocity().y, -1.0f);
  EXPECT_GT(math::EulerAngles(rb->rotation()).y, 180.0f) << "turned left, to just under 360 degrees";
}

TEST_F(BodyTest, OutsideMovesTeleportAndKeepVelocityUnlessAsked) {
  struct Case {
    const char* how;
    float velocityAfter;  // m/s along x
  };
  const Case cases[] = {{"transform", 3}, {"SetPosition", 3}, {"Teleport", 3}, {"Teleport reset", 0}};
  int row = 0;
  for (const Case& c : cases) {
    Rigidbody* rb = FloatingBall(c.how, {0, 0, row * 10.0f});
    Transform* t = rb->transform;
    rb->SetVelocity({3, 0, 0});
    StepOnce();
    const Vector3 to{100, 0, row * 10.0f};
    // Copied to a string so that the comparisons below test the text, not the pointers.
    const std::string how = c.how;
    if (how == "transform") t->SetPosition(to);
    if (how == "SetPosition") rb->SetPosition(to);
    if (how == "Teleport") rb->Teleport(to);
    if (how == "Teleport reset") rb->Teleport(to, true);
    StepOnce();
    // The step after the move still integrates velocity: 3 m/s for 0.02 s gives 100.06, while the
    // reset case stays at 100. The tolerance is small enough to tell them apart.
    EXPECT_NEAR(t->position().x, 100 + c.velocityAfter * 0.02f, 1e-3f) << c.how;
    EXPECT_NEAR(rb->velocity().x, c.velocityAfter, 1e-4f) << c.how;
    ++row;
  }
}

TEST_F(BodyTest, DragSlowsByItsRulePerStep) {
  Rigidbody* rb = FloatingBall("body", {0, 0, 0});
  rb->drag = 5;
  rb->SetVelocity({10, 0, 0});
  StepOnce();
  // The divisor form gives 10 / 1.1 = 9.091. Multiplying by (1 - drag * dt) would give 9.0
  // instead, which this tolerance rejects.
  EXPECT_NEAR(rb->velocity().x, 10 / (1 + 5 * 0.02f), 1e-3f);
}

TEST_F(BodyTest, TimeScaleZeroRunsNoSteps) {
  GameObject* ball = Object("ball", {0, 5, 0});
  Add<SphereCollider>(ball);
  Body(ball, false);
  // The zone overlaps the ball from the start, so an enter is due at the first step that runs; the
  // empty log below shows that none did.
  GameObject* zone = Object("zone", {0, 5, 0});
  Add<BoxCollider>(zone, true);
  Listen(zone);
  world.Clock().timeScale = 0;
  Seconds(1);
  EXPECT_EQ(Sim().StepCount(), 0);
  EXPECT_EQ(ball->transform()->position().y, 5);
  EXPECT_TRUE(TakeLog().empty());
  world.Clock().timeScale = 1;
  StepOnce();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"zone enter ball"}));
}

TEST_F(BodyTest, ChildCollidersMoveWithTheBody) {
  GameObject* floor = Object("floor", {0, -0.5f, 0});
  Add<BoxCollider>(floor)->size = {20, 1, 20};
  GameObject* root = Object("cart", {0, 3, 0});
  Rigidbody* rb = Body(root, false);
  rb->constraints = RigidbodyConstraints::FreezeRotation;
  // Two wheels below the root: the body rests on them, the root 1 m above their centres.
  std::vector<SphereCollider*> wheels;
  for (float x : {-1.0f, 1.0f}) {
    // Object sets a world position even under a parent, so the wheel at y = 2 hangs 1 m below the
    // root at y = 3. With wheel centres resting at 0.5, the root settles at 1.5.
    GameObject* wheel = Object("wheel", {x, 2, 0}, root->transform());
    wheels.push_back(Add<SphereCollider>(wheel));
  }
  Seconds(3);
  EXPECT_NEAR(root->transform()->position().y, 1.5f, 0.03f);
  for (SphereCollider* w : wheels) EXPECT_EQ(w->attachedRigidbody(), rb);
}

TEST_F(BodyTest, AddingAndRemovingARigidbodyTurnsAColliderDynamicAndStaticAgain) {
  GameObject* go = Object("crate", {0, 10, 0});
  BoxCollider* box = Add<BoxCollider>(go);
  StepOnce();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  Rigidbody* rb = Body(go, false);
  EXPECT_EQ(box->attachedRigidbody(), rb);
  Seconds(0.5f);
  const float fallen = go->transform()->position().y;
  EXPECT_LT(fallen, 9.0f);
  world.Destroy(rb);
  Seconds(0.5f);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  // Another half second of falling would add about 3.7 m. The 0.2 m tolerance covers roughly one
  // last step at 4.9 m/s, about 0.1 m.
  EXPECT_NEAR(go->transform()->position().y, fallen, 0.2f) << "static again: it stops where it was";
  RaycastHit hit;
  // Shows that the collider outlives its body in the simulation and can still be hit.
  EXPECT_TRUE(Sim().Raycast({0, 20, 0}, {0, -1, 0}, 100, ~0u, hit));
  EXPECT_EQ(hit.collider, box);
}

// Field values pass from JSON text through the asset into live components. The constraints arrive
// as a raw number, 112, which must equal the FreezeRotation flags.
TEST_F(BodyTest, TemplatesSetBodyAndColliderFields) {
  const auto asset = TemplateAsset::FromText(R"({"root": {"name": "guard", "layer": 6, "components": [
      {"type": "Rigidbody", "fields": {"mass": 3, "drag": 0.5, "angularDrag": 0, "useGravity": false,
                                       "isKinematic": true, "constraints": 112}},
      {"type": "CapsuleCollider", "fields": {"isTrigger": true, "center": [0, 1, 0], "radius": 0.25,
                                             "height": 1.5, "direction": 2}},
      {"type": "SphereCollider", "enabled": false, "fields": {"radius": 2}},
      {"type": "BoxCollider", "fields": {"size": [1, 2, 3]}}]}})",
                                             "Tests/Guard");
  ASSERT_TRUE(asset);
  GameObject* go = world.Instantiate(asset.get());
  ASSERT_TRUE(go);
  const Rigidbody* rb = go->GetComponent<Rigidbody>();
  EXPECT_EQ(rb->mass, 3);
  EXPECT_EQ(rb->drag, 0.5f);
  EXPECT_EQ(rb->angularDrag, 0);
  EXPECT_FALSE(rb->useGravity);
  EXPECT_TRUE(rb->isKinematic);
  EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeRotation);
  const auto* capsule = go->GetComponent<CapsuleCollider>();
  EXPECT_TRUE(capsule->isTrigger);
  EXPECT_EQ(capsule->center, Vector3(0, 1, 0));
  EXPECT_EQ(capsule->radius, 0.25f);
  EXPECT_EQ(capsule->height, 1.5f);
  EXPECT_EQ(capsule->direction, 2);
  EXPECT_FALSE(go->GetComponent<SphereCollider>()->IsEnabled());
  EXPECT_EQ(go->GetComponent<BoxCollider>()->size, Vector3(1, 2, 3));
  // The disabled sphere is not in the simulation; the box is, on the template's layer.
  EXPECT_EQ(Sim().OverlapSphere({0, 1.8f, 0}, 0.1f, 1u << 6).size(), 0u);
  // The box reaches y = 1, so a probe at 0.9 touches it while the one at 1.8 lies only within the
  // disabled sphere's radius of 2. The capsule also overlaps this probe, but it is a trigger and
  // is not counted.
  EXPECT_EQ(Sim().OverlapSphere({0, 0.9f, 0}, 0.1f, 1u << 6).size(), 1u);
}

TEST_F(BodyTest, BadSizesAndMassAreLoggedAndClamped) {
  // Capture must begin before the step, since the bad values are plain field writes that are
  // reported later.
  LogCapture logs;
  GameObject* go = Object("broken", {0, 0, 0});
  auto* sphere = Add<SphereCollider>(go);
  sphere->radius = -1;
  Rigidbody* rb = Body(go, false);
  rb->mass = 0;
  StepOnce();
  EXPECT_EQ(logs.Count(LogLevel::Error, "SphereCollider on 'broken': radius"), 1);
  EXPECT_EQ(logs.Count(LogLevel::Error, "Rigidbody on 'broken': mass"), 1);
  StepOnce();
  // Counts the whole capture, so a repeat of either error or an extra message fails.
  EXPECT_EQ(logs.Entries().size(), 2u) << "logged once, not every step";
}

}  // namespace
}  // namespace engine::testing
