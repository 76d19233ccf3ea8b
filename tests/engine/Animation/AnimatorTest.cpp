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
  void SetUp() override {
    root = fs::temp_directory_path() / ("animator-test-" + std::to_string(::getpid()));
    fs::create_directories(root / "Anim");
    Write("Anim/Walk.asset.json", R"({"type": "AnimationClip", "fields": {
      "length": 1.0, "loop": true,
      "curves": [{"path": "Leg", "property": 0, "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 0, 2]}]}],
      "events": [{"time": 0.25, "function": "Step", "int": 1}, {"time": 0.75, "function": "Step", "int": 2}]}})");
    Write("Anim/Idle.asset.json", R"({"type": "AnimationClip", "fields": {
      "length": 1.0, "loop": true,
      "curves": [{"path": "Leg", "property": 0, "keys": [{"t": 0, "v": [0, 4, 0]}]}]}})");
    Write("Anim/Hit.asset.json", R"({"type": "AnimationClip", "fields": {"length": 0.5, "loop": false}})");
    Write("Anim/Controller.asset.json", R"({"type": "AnimatorController", "fields": {
      "parameters": [{"name": "IsRun", "type": 2}, {"name": "Speed", "type": 0}, {"name": "Attack", "type": 3}],
      "states": [{"name": "Idle", "clip": "Anim/Idle"}, {"name": "Walk", "clip": "Anim/Walk"}, {"name": "Hit", "clip": "Anim/Hit"}],
      "defaultState": "Idle",
      "transitions": [
        {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "IsRun", "mode": 0}], "duration": 0},
        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "IsRun", "mode": 1}], "duration": 0.5},
        {"from": "Any", "to": "Hit", "conditions": [{"parameter": "Attack", "mode": 0}], "duration": 0},
        {"from": "Hit", "to": "Idle", "hasExitTime": true, "exitTime": 1.0, "duration": 0}]}})");
    engine::Resources::SetRoot(root);
    world = std::make_unique<engine::World>();
    engine::World::SetCurrent(world.get());
    go = world->CreateGameObject("model");
    go->SetActive(false);
    leg = world->CreateGameObject("Leg", go->transform())->transform();
    counter = go->AddComponent<StepCounter>();
    animator = go->AddComponent<Animator>();
    animator->controller = engine::Resources::Load<engine::AnimatorController>("Anim/Controller");
    ASSERT_NE(animator->controller, nullptr);
    go->SetActive(true);
  }
  void TearDown() override {
    engine::World::SetCurrent(nullptr);
    world.reset();
    engine::Resources::SetRoot(fs::path(OVITRON_ASSETS_DIR) / "Resources");
    fs::remove_all(root);
  }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(0.05f);
  }

  fs::path root;
  std::unique_ptr<engine::World> world;
  engine::GameObject* go = nullptr;
  engine::Transform* leg = nullptr;
  StepCounter* counter = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, BoolDrivesStatesAndTheClipMovesTheChild) {
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_FLOAT_EQ(leg->localPosition().y, 4);
  animator->SetBool("IsRun", true);
  Frames(10);  // 0.5 s into the walk
  EXPECT_EQ(animator->CurrentStateName(), "Walk");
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
  EXPECT_FALSE(animator->GetBool("Attack"));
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
  EXPECT_GT(leg->localPosition().y, 0.5f);
  EXPECT_LT(leg->localPosition().y, 3.5f);
  Frames(10);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_FLOAT_EQ(leg->localPosition().y, 4);
}

TEST_F(AnimatorTest, DampedFloatApproachesWithoutOvershoot) {
  float last = 0;
  for (int i = 0; i < 30; ++i) {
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
  EXPECT_FLOAT_EQ(leg->localPosition().z, z);
}

}  // namespace
