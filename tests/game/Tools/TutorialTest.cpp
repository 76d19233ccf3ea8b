// The tutorial's steps: enabling in order, the camera on each live step, walking in or out to move on, the
// finish after the last step's camera time, the stored flag. The main scene runs with a plain first map and
// tutorials made here (the player's model is teleported into and out of the steps); the last test runs the
// shipped first map's own tutorial.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LogCapture.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "game/Cam.h"
#include "game/Game.h"
#include "game/GameSession.h"
#include "game/Map/Map.h"
#include "game/Menus/MenuGame.h"
#include "game/Menus/MenuHome.h"
#include "game/Player/Character.h"
#include "game/Tools/TutoStepTools.h"
#include "game/Tools/TutoTools.h"
#include "game/Utils/DataManager.h"
#include "support/TestKit.h"

namespace {

using engine::Vector3;
using game::TutoStepTools;
using game::TutoTools;

struct StepSpec {
  float timeBeforeEnable = 0.5f;
  float timeBeforeHumanCam = 1.0f;
};

class TutorialRun {
 public:
  // shippedMaps: the shipped level maps (with the first map's tutorial); else a plain first map.
  explicit TutorialRun(bool shippedMaps = false) {
    if (!shippedMaps) {
      resources.LinkShippedExcept({"Maps"});
      resources.Write("Maps/Map0.template.json", R"({"root": {"name": "Map0", "components": [{"type": "Map"}]}})");
    } else {
      resources.LinkShippedExcept({});
    }
    game::SessionOptions options;
    options.seed = 3;
    session = std::make_unique<game::GameSession>(options);
    EXPECT_TRUE(session->Start());
  }
  ~TutorialRun() { session->Quit(); }

  // A tutorial of the given steps, step i at x = 10 i, z = 40, far from everything else; its first frame is
  // the next one.
  TutoTools* Make(const std::vector<StepSpec>& specs) {
    engine::World& world = session->World();
    engine::GameObject* root = world.CreateGameObject("Tutorial", nullptr, false);
    auto* tutorial = root->AddComponent<TutoTools>();
    for (size_t i = 0; i < specs.size(); ++i) {
      engine::GameObject* o = world.CreateGameObject("Step" + std::to_string(i), root->transform());
      o->transform()->SetPosition(Vector3(10.0f * i, 0, 40));
      auto* sphere = o->AddComponent<engine::SphereCollider>();
      sphere->isTrigger = true;
      sphere->radius = 1;
      auto* step = o->AddComponent<TutoStepTools>();
      step->tutoTools = tutorial;
      step->timeBeforeEnable = specs[i].timeBeforeEnable;
      step->timeBeforeHumanCam = specs[i].timeBeforeHumanCam;
      engine::GameObject* canvas = world.CreateGameObject("Canvas", o->transform());
      step->canvas = canvas->AddComponent<engine::ui::Canvas>();
      step->toAnimate = engine::ui::RectTransform::Of(world.CreateGameObject("Marker", canvas->transform()));
      step->toDisplay = world.CreateGameObject("Frame", o->transform());
      tutorial->steps.emplace_back(step);
    }
    root->SetActive(true);
    return tutorial;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) session->Step();
  }
  void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // The model stands at a place (a few physics steps to raise enter and exit).
  void MoveModel(const Vector3& at) {
    game::Character::Current()->transform->SetPosition(at);
    Step(3);
  }
  static Vector3 AtStep(int i) { return Vector3(10.0f * i, 0, 40); }
  static Vector3 Away() { return Vector3(0, 0, 2); }

  game::Cam* cam() const { return game::QBBehaviour::CAM.Get(); }
  game::DataManager* data() const { return game::QBBehaviour::DATAMANAGER.Get(); }
  bool CameraOn(TutoStepTools* step) const {
    return cam()->currentCam.Get() == cam()->tutoCam.Get() && cam()->tutoCam->follow.Get() == step->transform;
  }
  bool CameraOnPlayer() const { return cam()->currentCam.Get() == cam()->humanCam.Get(); }
  static bool Shown(TutoStepTools* step) { return step->canvas->gameObject->activeSelf() && step->toDisplay->activeSelf(); }

  testkit::BuildFlags flags;
  testkit::TempResources resources;
  engine::LogCapture logs;
  std::unique_ptr<game::GameSession> session;
};

TEST(Tutorial, AFinishedTutorialRemovesItselfWithoutTouchingTheCamera) {
  TutorialRun run;
  run.Step();
  run.data()->SetTutorialFinished();
  engine::Ref<TutoTools> tutorial = run.Make({{}, {}});
  engine::Ref<TutoStepTools> first = tutorial->steps[0];
  run.Seconds(2);
  EXPECT_FALSE(tutorial);
  EXPECT_FALSE(first);
  EXPECT_TRUE(run.CameraOnPlayer());
  EXPECT_EQ(run.logs.Count("switch tu tuto cam"), 0);
}

// Steps go live one at a time after their wait, with the camera on them for their camera time; hidden ones
// show nothing.
TEST(Tutorial, AStepGoesLiveAfterItsWaitAndHoldsTheCameraForItsCameraTime) {
  TutorialRun run;
  run.Step();
  TutoTools* tutorial = run.Make({{0.5f, 1.0f}, {0.5f, 2.0f}, {0.5f, 1.0f}});
  run.Step();
  TutoStepTools* first = tutorial->steps[0].Get();
  EXPECT_FALSE(first->isEnable);
  for (const auto& step : tutorial->steps) EXPECT_FALSE(run.Shown(step.Get()));
  run.Seconds(0.6f);
  EXPECT_TRUE(first->isEnable);
  EXPECT_TRUE(run.Shown(first));
  EXPECT_FALSE(run.Shown(tutorial->steps[1].Get()));
  EXPECT_TRUE(run.CameraOn(first));
  run.Seconds(1.1f);
  EXPECT_TRUE(run.CameraOnPlayer());
  EXPECT_NE(first->toAnimate->transform->localScale(), Vector3(1)) << "the marker pulses";
  EXPECT_EQ(run.logs.Count("switch tu tuto cam : Step0"), 1);
}

TEST(Tutorial, WalkingInOrOutOfALiveStepMovesOnOnceAndTheLastStepFinishesAfterItsCameraTime) {
  struct Case {
    const char* what;
    int steps;
    bool leaving;  // move on by walking out of the step (standing in it when it goes live)
  };
  const Case cases[] = {{"two steps, walking in", 2, false}, {"two steps, walking out", 2, true}, {"one step", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TutorialRun run;
    run.Step();
    if (c.leaving) run.MoveModel(TutorialRun::AtStep(0));
    TutoTools* tutorial = run.Make(std::vector<StepSpec>(c.steps, StepSpec{0.5f, 1.5f}));
    engine::Ref<TutoTools> alive = tutorial;
    std::vector<engine::Ref<TutoStepTools>> steps(tutorial->steps.begin(), tutorial->steps.end());
    run.Seconds(1);
    ASSERT_TRUE(steps[0]->isEnable);

    run.MoveModel(c.leaving ? TutorialRun::Away() : TutorialRun::AtStep(0));
    EXPECT_TRUE(steps[0]->HasFired());
    EXPECT_FALSE(run.Shown(steps[0].Get()));
    EXPECT_FALSE(steps[0]->GetComponent<engine::SphereCollider>()->IsEnabled());
    EXPECT_EQ(tutorial->currentTutorialStep, 1) << "the exit raised by the collider going off counts for nothing";
    run.MoveModel(c.leaving ? TutorialRun::AtStep(0) : TutorialRun::Away());
    EXPECT_EQ(tutorial->currentTutorialStep, 1);

    if (c.steps == 1) {
      // Past the end nothing is enabled and no finish starts: the flag comes from the state machine.
      run.Seconds(3);
      EXPECT_TRUE(alive);
      EXPECT_FALSE(run.data()->IsTutorialFinished());
      continue;
    }
    // Enabling the last step starts the finish at once, with that step's camera time.
    run.Seconds(0.6f);
    EXPECT_TRUE(steps[1]->isEnable);
    EXPECT_TRUE(run.CameraOn(steps[1].Get()));
    EXPECT_FALSE(run.data()->IsTutorialFinished());
    run.Seconds(1.0f);
    EXPECT_TRUE(run.data()->IsTutorialFinished());
    EXPECT_TRUE(run.CameraOnPlayer());
    run.Step();
    EXPECT_FALSE(alive);
    EXPECT_FALSE(steps[1]) << "the steps go with the tutorial";
  }
}

// Triggering the last step before the finish only hides it.
TEST(Tutorial, TriggeringTheLastStepBeforeTheFinishOnlyHidesIt) {
  TutorialRun run;
  run.Step();
  TutoTools* tutorial = run.Make({{0.2f, 1.0f}, {0.2f, 3.0f}});
  run.Seconds(0.5f);
  run.MoveModel(TutorialRun::AtStep(0));
  run.Seconds(0.5f);
  TutoStepTools* last = tutorial->steps[1].Get();
  ASSERT_TRUE(last->isEnable);
  run.MoveModel(TutorialRun::AtStep(1));
  EXPECT_TRUE(last->HasFired());
  EXPECT_FALSE(run.Shown(last));
  EXPECT_EQ(tutorial->currentTutorialStep, 2);
  EXPECT_FALSE(run.data()->IsTutorialFinished());
  run.Seconds(2.5f);
  EXPECT_TRUE(run.data()->IsTutorialFinished());
}

// The flag set elsewhere (the state machine) while a step is live: the next trigger removes the tutorial and
// its steps and brings the camera back at once.
TEST(Tutorial, AFlagSetWhileAStepIsLiveEndsTheTutorialAtTheNextTrigger) {
  TutorialRun run;
  run.Step();
  engine::Ref<TutoTools> tutorial = run.Make({{0.2f, 5.0f}, {0.2f, 1.0f}, {0.2f, 1.0f}});
  engine::Ref<TutoStepTools> second = tutorial->steps[1];
  run.Seconds(0.5f);
  ASSERT_TRUE(run.CameraOn(tutorial->steps[0].Get()));
  run.data()->SetTutorialFinished();
  run.MoveModel(TutorialRun::AtStep(0));
  EXPECT_TRUE(run.CameraOnPlayer());
  EXPECT_FALSE(tutorial);
  EXPECT_FALSE(second);
  run.Seconds(1);
  EXPECT_TRUE(run.CameraOnPlayer());
}

// A step whose tutorial is gone (its map rebuilt, or destroyed) moves nothing on when triggered.
TEST(Tutorial, AStepThatOutlivesItsTutorialCallsNothing) {
  TutorialRun run;
  run.Step();
  TutoTools* tutorial = run.Make({{0.2f, 1.0f}, {0.2f, 1.0f}});
  TutoStepTools* first = tutorial->steps[0].Get();
  first->transform->SetParent(nullptr);
  run.Seconds(0.5f);
  ASSERT_TRUE(first->isEnable);
  engine::Destroy(tutorial->gameObject);
  run.Step();
  run.MoveModel(TutorialRun::AtStep(0));
  EXPECT_TRUE(first->HasFired());
  EXPECT_FALSE(run.Shown(first));
  EXPECT_EQ(run.logs.Count(engine::LogLevel::Error, ""), 0);
}

// The first map's own tutorial starts behind the home menu and starts again from its first step with every
// rebuild of the map while the flag is false.
TEST(Tutorial, TheFirstMapsTutorialStartsBehindTheHomeMenuAndAgainWithEveryRebuild) {
  TutorialRun run(true);
  run.Step();
  game::Game* g = game::QBBehaviour::GAME.Get();
  ASSERT_EQ(g->state(), game::Game::States::Home);
  auto tutorialOfTheMap = [&] {
    auto found = g->map->gameObject->GetComponentsInChildren<TutoTools>();
    return found.empty() ? nullptr : found.front();
  };
  TutoTools* tutorial = tutorialOfTheMap();
  ASSERT_NE(tutorial, nullptr);
  ASSERT_GE(tutorial->steps.size(), 2u);
  run.Seconds(1.5f);
  TutoStepTools* first = tutorial->steps[0].Get();
  EXPECT_TRUE(first->isEnable);
  EXPECT_TRUE(run.CameraOn(first));
  // The tutorial view looks at the step it follows.
  const engine::Transform* view = run.cam()->tutoCam->transform;
  const Vector3 toStep = glm::normalize(first->transform->position() - view->position());
  EXPECT_GT(glm::dot(view->forward(), toStep), std::cos(glm::radians(15.0f)));
  EXPECT_TRUE(g->menuHome->gameObject->activeSelf());

  // The player moves the tutorial on, then plays and goes back home: the map is rebuilt.
  run.MoveModel(first->transform->position());
  EXPECT_EQ(tutorial->currentTutorialStep, 1);
  g->SetState(game::Game::States::Playing);
  g->SetState(game::Game::States::Home);
  run.Step();
  TutoTools* again = tutorialOfTheMap();
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again, tutorial);
  EXPECT_EQ(again->currentTutorialStep, 0);
  run.MoveModel(TutorialRun::Away());
  run.Seconds(1.5f);
  EXPECT_TRUE(again->steps[0]->isEnable);
  EXPECT_FALSE(again->steps[1]->isEnable);
}

}  // namespace
