/*
 * Runs animation state machines and blend trees from small JSON clips and controllers written to a
 * temporary directory, then checks the resulting pose, state, events and warnings. The fixture
 * loads a controller, attaches it to an object with one child called Leg, and advances the world
 * in fixed steps, so expected values follow from counting frames. Tests set parameters, step the
 * world, then read the leg's transform or the steps collected by a counting component. A derived
 * fixture swaps in a blended controller by overriding the path that setup loads; the weight
 * calculation is tested alone, without a world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <fstream>
#include <unistd.h>

#include "engine/Animation/Animator.h"
#include "engine/ComponentRegistry.h"
#include "engine/LogCapture.h"
#include "engine/Resources.h"

namespace {

namespace fs = std::filesystem;
using engine::Animator;

struct StepCounter : engine::Behaviour {
  std::vector<int> steps;
  void Step(int foot) { steps.push_back(foot); }
};
// The constant exists for its initialiser, which runs before the tests and registers the component
// type first, then its handler for the event name that the clips use.
const bool registered = engine::RegisterComponent<StepCounter>("StepCounterForAnimatorTest") &&
                        engine::RegisterAnimationEvent<StepCounter>("Step", &StepCounter::Step);

// Its handler of the clip's "Step" event throws; it counts the frames it still sees.
struct Stumbler : engine::Behaviour {
  int lateUpdates = 0;
  void Step(int) { throw std::runtime_error("tripped"); }
  void LateUpdate() override { ++lateUpdates; }
};
const bool stumblerRegistered = engine::RegisterComponent<Stumbler>("StumblerForAnimatorTest") &&
                                engine::RegisterAnimationEvent<Stumbler>("Step", &Stumbler::Step);

class AnimatorTest : public ::testing::Test {
 protected:
  // The files have to be written and the resource root set before the controller is loaded.
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's files.
    root = fs::temp_directory_path() / ("animator-test-" + std::to_string(::getpid()));
    fs::create_directories(root / "Anim");
    // The leg moves along z at 2 units a second with y at 0, so z tells how far the walk has
    // played. The events lie at a quarter and three quarters of the pass, away from the loop
    // point.
    Write("Anim/Walk.asset.json", R"({"type": "AnimationClip", "fields": {
      "length": 1.0, "loop": true,
      "curves": [{"path": "Leg", "property": 0, "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 0, 2]}]}],
      "events": [{"time": 0.25, "function": "Step", "int": 1}, {"time": 0.75, "function": "Step", "int": 2}]}})");
    // A single key holds y at 4 for the whole clip. As the walk keeps y at 0, the leg's y alone
    // tells which clip is posing it, or how far a fade between them has come.
    Write("Anim/Idle.asset.json", R"({"type": "AnimationClip", "fields": {
      "length": 1.0, "loop": true,
      "curves": [{"path": "Leg", "property": 0, "keys": [{"t": 0, "v": [0, 4, 0]}]}]}})");
    Write("Anim/Hit.asset.json", R"({"type": "AnimationClip", "fields": {"length": 0.5, "loop": false}})");
    // Only the way from Walk back to Idle takes time, 0.5 s or ten frames; the other transitions
    // switch at once. Hit can be entered from any state and leaves by exit time alone, without a
    // condition.
    Write("Anim/Controller.asset.json", R"({"type": "AnimatorController", "fields": {
      "parameters": [{"name": "IsRun", "type": 2}, {"name": "Speed", "type": 0}, {"name": "Attack", "type": 3}],
      "states": [{"name": "Idle", "clip": "Anim/Idle"}, {"name": "Walk", "clip": "Anim/Walk"}, {"name": "Hit", "clip": "Anim/Hit"}],
      "defaultState": "Idle",
      "transitions": [
        {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "IsRun", "mode": 0}], "duration": 0},
        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "IsRun", "mode": 1}], "duration": 0.5},
        {"from": "Any", "to": "Hit", "conditions": [{"parameter": "Attack", "mode": 0}], "duration": 0},
        {"from": "Hit", "to": "Idle", "hasExitTime": true, "exitTime": 1.0, "duration": 0}]}})");
    // A walk blended on "Forward" (idle at 0, walk at 1); the walk also swings the leg round Y.
    Write("Anim/Stand.asset.json", R"({"type": "AnimationClip", "fields": {
      "length": 2.0, "loop": true,
      "curves": [{"path": "Leg", "property": 0, "keys": [{"t": 0, "v": [0, 4, 0]}]},
                 {"path": "Leg", "property": 1, "keys": [{"t": 0, "v": [0, 0, 0]}]}]}})");
    // No component here registers a handler for the event Nobody, which is what the warning test
    // relies on.
    Write("Anim/Stride.asset.json", R"({"type": "AnimationClip", "fields": {
      "length": 1.0, "loop": true,
      "curves": [{"path": "Leg", "property": 0, "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 0, 2]}]},
                 {"path": "Leg", "property": 1, "keys": [{"t": 0, "v": [0, 90, 0]}]}],
      "events": [{"time": 0.25, "function": "Step", "int": 1}, {"time": 0.5, "function": "Nobody"}]}})");
    // The motions are listed with the higher threshold first, so the blend must not depend on
    // ascending order in the file.
    Write("Anim/Blend.asset.json", R"({"type": "AnimatorController", "fields": {
      "parameters": [{"name": "Forward", "type": 0}, {"name": "Hurt", "type": 2}],
      "states": [{"name": "Move", "blend": {"type": 0, "parameterX": "Forward", "motions": [
                    {"clip": "Anim/Stride", "threshold": 1}, {"clip": "Anim/Stand", "threshold": 0}]}},
                 {"name": "Hurt", "clip": "Anim/Stride"}],
      "transitions": [{"from": "Move", "to": "Hurt", "conditions": [{"parameter": "Hurt", "mode": 0}], "duration": 0}]}})");
    engine::Resources::SetRoot(root);
    world = std::make_unique<engine::World>();
    engine::World::SetCurrent(world.get());
    go = world->CreateGameObject("model");
    // The object stays inactive while it is put together, so the child and the controller are in
    // place by the time it is activated.
    go->SetActive(false);
    leg = world->CreateGameObject("Leg", go->transform())->transform();
    counter = go->AddComponent<StepCounter>();
    animator = go->AddComponent<Animator>();
    animator->controller = engine::Resources::Load<engine::AnimatorController>(ControllerPath());
    ASSERT_NE(animator->controller, nullptr);
    go->SetActive(true);
  }
  void TearDown() override {
    // The current-world pointer is cleared before the world is destroyed, so it never points at a
    // dead one. The resource root goes back to the project's own assets for tests that run later
    // in the same process.
    engine::World::SetCurrent(nullptr);
    world.reset();
    engine::Resources::SetRoot(fs::path(OVITRON_ASSETS_DIR) / "Resources");
    fs::remove_all(root);
  }
  // Called from SetUp, when the object is fully constructed, so a derived fixture's override takes
  // effect.
  virtual const char* ControllerPath() const { return "Anim/Controller"; }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
  // Twenty frames make one second of game time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(0.05f);
  }

  fs::path root;
  std::unique_ptr<engine::World> world;
  // These pointers refer to objects living in the world and are not deleted here; they are invalid
  // once TearDown resets it.
  engine::GameObject* go = nullptr;
  engine::Transform* leg = nullptr;
  StepCounter* counter = nullptr;
  Animator* animator = nullptr;
};

TEST(BlendTreeWeights, OneAndTwoDimensions) {
  using engine::BlendMotion;
  // Thresholds -1, 0 and 1: an input of 0.25 lies a quarter of the way from the second to the
  // third, giving 0, 0.75, 0.25. Inputs past either end give the end motion full weight.
  engine::BlendTree line;
  for (float t : {-1.0f, 0.0f, 1.0f}) line.motions.push_back(BlendMotion{.threshold = t});
  engine::BlendTree plane;
  plane.type = engine::BlendType::TwoD;
  // The side motions sit at 1.5, not 1, so weights must follow the distance to each motion: x =
  // 0.75 is half way and gives 0.5 to the centre and 0.5 to the right.
  for (engine::Vector2 p : {engine::Vector2(0, 0), engine::Vector2(0, 1), engine::Vector2(-1.5f, 0), engine::Vector2(1.5f, 0)})
    plane.motions.push_back(BlendMotion{.position = p});
  struct Case {
    const engine::BlendTree* tree;
    float x, y;
    std::vector<float> weights;
  };
  const Case cases[] = {
      {&line, -2, 0, {1, 0, 0}},       {&line, -0.5f, 0, {0.5f, 0.5f, 0}}, {&line, 0.25f, 0, {0, 0.75f, 0.25f}},
      {&line, 3, 0, {0, 0, 1}},        {&plane, 0, 0, {1, 0, 0, 0}},      {&plane, 0, 1, {0, 1, 0, 0}},
      {&plane, 0, 0.5f, {0.5f, 0.5f, 0, 0}}, {&plane, 0, 2, {0, 1, 0, 0}}, {&plane, 0.75f, 0, {0.5f, 0, 0, 0.5f}},
      {&plane, -3, 0, {0, 0, 1, 0}},
  };
  // One vector serves all cases, though the trees have three and four motions, so the size check
  // also catches entries left over from the case before.
  std::vector<float> w;
  for (const Case& c : cases) {
    c.tree->Weights(c.x, c.y, w);
    ASSERT_EQ(w.size(), c.weights.size());
    for (size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(w[i], c.weights[i], 1e-5f) << c.x << ", " << c.y << " #" << i;
  }
  // Anywhere between, a walk that turns shares its weight between the walk and the turn, summing to 1.
  plane.Weights(0.6f, 0.7f, w);
  EXPECT_NEAR(w[0] + w[1] + w[2] + w[3], 1.0f, 1e-5f);
  EXPECT_GT(w[1], 0);
  EXPECT_GT(w[3], 0);
  EXPECT_EQ(w[2], 0);
}

TEST_F(AnimatorTest, BoolDrivesStatesAndTheClipMovesTheChild) {
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_FLOAT_EQ(leg->localPosition().y, 4);
  animator->SetBool("IsRun", true);
  Frames(10);  // 0.5 s into the walk
  EXPECT_EQ(animator->CurrentStateName(), "Walk");
  // The first of the ten frames takes the transition, leaving nine of walking: 0.45 s at 2 units a
  // second is 0.9. A frame is worth 0.1, so the tolerance does not let the count slip by one.
  EXPECT_NEAR(leg->localPosition().z, 0.9f, 0.06f);
}

TEST_F(AnimatorTest, EventsReachTheComponentsWithTheirArgumentOncePerPass) {
  animator->SetBool("IsRun", true);
  Frames(1);   // transition taken; walking from now on
  Frames(40);  // 2 s of walking: two passes over both events
  EXPECT_EQ(counter->steps, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(AnimatorTest, AThrowingEventHandlerIsLoggedWithItsObjectAndTheFrameGoesOn) {
  engine::LogCapture log;
  auto* stumbler = go->AddComponent<Stumbler>();
  animator->SetBool("IsRun", true);
  Frames(41);  // the transition, then two passes over both events
  // Two events in each of two passes make four throws, and each is logged; repeats are not merged.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Exception in Step of 'model': tripped"), 4);
  int withObject = 0;
  for (const engine::LogEntry& e : log.Entries()) withObject += e.context == "model";
  EXPECT_EQ(withObject, 4);
  EXPECT_EQ(counter->steps, (std::vector<int>{1, 2, 1, 2})) << "the other handlers still hear every event";
  EXPECT_EQ(stumbler->lateUpdates, 41) << "every frame went on past the animation phase";
}

TEST_F(AnimatorTest, TriggerIsConsumedAndExitTimeReturns) {
  Frames(1);
  animator->SetTrigger("Attack");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Hit");
  // A trigger can be read like a bool; taking the transition has reset it, so Hit is not entered
  // again.
  EXPECT_FALSE(animator->GetBool("Attack"));
  // The clip ends after ten frames, and the eleventh leaves room for the transition out.
  Frames(11);  // past the half-second clip
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, CrossFadeBlendsThePoses) {
  animator->SetBool("IsRun", true);
  Frames(20);  // one full walk loop: leg back near z = 0
  animator->SetBool("IsRun", false);
  Frames(1);
  EXPECT_TRUE(animator->IsInTransition());
  Frames(5);  // halfway through the 0.5 s fade
  // The walk alone would give 0 and the idle alone 4, so a value between these bounds shows that
  // both poses contribute.
  EXPECT_GT(leg->localPosition().y, 0.5f);
  EXPECT_LT(leg->localPosition().y, 3.5f);
  Frames(10);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_FLOAT_EQ(leg->localPosition().y, 4);
}

TEST_F(AnimatorTest, DampedFloatApproachesWithoutOvershoot) {
  float last = 0;
  for (int i = 0; i < 30; ++i) {
    // The world is not stepped here: the value advances by the calls alone, each passing its own
    // time step of 0.02 s. Thirty calls cover 0.6 s, six times the damping time of 0.1 s.
    animator->SetFloat("Speed", 1.0f, 0.1f, 0.02f);
    float v = animator->GetFloat("Speed");
    EXPECT_GE(v, last);
    EXPECT_LE(v, 1.0f);
    last = v;
  }
  EXPECT_GT(last, 0.95f);
}

TEST_F(AnimatorTest, UnknownParameterOrWrongTypeWarnsOnceAndChangesNothing) {
  engine::LogCapture log;
  animator->SetBool("NoSuch", true);
  animator->SetBool("NoSuch", true);
  // IsRun exists but is a bool, so the float setter must refuse it and leave its value alone.
  animator->SetFloat("IsRun", 1.0f);
  EXPECT_EQ(log.Count("no bool parameter 'NoSuch'"), 1);
  EXPECT_EQ(log.Count("no float parameter 'IsRun'"), 1);
  EXPECT_FALSE(animator->GetBool("IsRun"));
}

TEST_F(AnimatorTest, PlaybackSpeedZeroHoldsThePose) {
  animator->SetBool("IsRun", true);
  Frames(5);
  float z = leg->localPosition().z;
  animator->speed = 0;
  Frames(5);
  // Five more frames at normal speed would have moved the leg by 0.5.
  EXPECT_FLOAT_EQ(leg->localPosition().z, z);
}

class BlendStateTest : public AnimatorTest {
 protected:
  const char* ControllerPath() const override { return "Anim/Blend"; }
  // Yaw of the leg in degrees, taken from its local rotation.
  float LegYaw() const { return engine::math::EulerAngles(leg->localRotation()).y; }
};

TEST_F(BlendStateTest, TheMotionsPlayInStepAndThePoseIsTheirWeightedMean) {
  animator->SetFloat("Forward", 0.5f);
  // The pass length is the weighted mean of the clip lengths: half of 2 s plus half of 1 s.
  Frames(15);  // 0.75 s of a pass that lasts 1.5 s: half way through both clips
  EXPECT_NEAR(animator->CurrentNormalizedTime(), 0.5f, 1e-4f);
  EXPECT_NEAR(leg->localPosition().y, 2.0f, 1e-4f);  // half the stand's 4
  EXPECT_NEAR(leg->localPosition().z, 0.5f, 1e-3f);  // half the stride's 1 at its half
  EXPECT_NEAR(LegYaw(), 45.0f, 0.01f);               // rotations blend as rotations

  animator->SetFloat("Forward", 1.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(leg->localPosition().y, 0);
  EXPECT_NEAR(LegYaw(), 90.0f, 1e-3f);
  animator->SetFloat("Forward", -3.0f);  // beyond the end: the stand alone
  Frames(1);
  EXPECT_FLOAT_EQ(leg->localPosition().y, 4);
  EXPECT_NEAR(LegYaw(), 0.0f, 1e-3f);
}

TEST_F(BlendStateTest, EventsComeFromTheHeaviestMotionAndAnUntakenOneIsReportedWhenItFires) {
  engine::LogCapture log;
  animator->SetFloat("Forward", 0.4f);  // the stand weighs more: no steps
  Frames(60);
  EXPECT_TRUE(counter->steps.empty());
  EXPECT_EQ(log.Count("no component takes the event 'Nobody'"), 0) << "reported when it fires, not when bound";

  animator->SetFloat("Forward", 0.9f);
  Frames(40);  // 2 s of passes lasting 1.1 s: the step at a quarter of each
  // The 60 frames before ran 3 s of 1.6 s passes and ended at 0.875 of a pass. Another 2 s adds
  // about 1.82 passes, reaching 2.69, so the quarter mark is crossed twice, at 1.25 and 2.25.
  EXPECT_EQ(counter->steps, (std::vector<int>{1, 1}));
  // The half mark is crossed twice as well, at 1.5 and 2.5, yet the warning comes once.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Animator on 'model': no component takes the event 'Nobody'"), 1);

  counter->steps.clear();
  animator->SetBool("Hurt", true);
  // One frame for the transition and twenty for a single full pass of the one-second clip, hence
  // one step.
  Frames(21);  // the plain state plays the same clip: its events fire as before
  EXPECT_EQ(animator->CurrentStateName(), "Hurt");
  EXPECT_EQ(counter->steps, (std::vector<int>{1}));
  // The event without a handler fires again in this state, but the count stays at one because it
  // was already reported.
  EXPECT_EQ(log.Count("'Nobody'"), 1);
}

}  // namespace
