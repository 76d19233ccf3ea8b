// The camera rig of the main scene: views by priority, the fight view and its toggle, shakes.
#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "fennick/Abstracts/ADataManager.h"
#include "fennick/AnalyticsManager.h"
#include "fennick/QBManager.h"
#include "game/Cam.h"
#include "game/GameSession.h"
#include "game/Menus/BToggleCamera.h"
#include "game/Player/Player.h"
#include "support/TestKit.h"

namespace {

using engine::VirtualCamera;

// Runs a whole game session for one test. One step is taken before the camera is fetched, because
// the first frame makes the switch to the human view that the tests start from.
struct Rig {
  Rig() {
    session = std::make_unique<game::GameSession>(game::SessionOptions{.seed = 5});
    EXPECT_TRUE(session->Start());
    session->Step();
    cam = game::QBBehaviour::CAM.Get();
  }
  ~Rig() { session->Quit(); }
  // Members are destroyed in reverse order, so the build flags and the log capture outlast the
  // session, and the capture is already listening when the constructor body starts it.
  testkit::BuildFlags flags{false, 0};
  engine::LogCapture logs;
  std::unique_ptr<game::GameSession> session;
  game::Cam* cam = nullptr;
};

TEST(CamRig, EachSwitchLeavesOneCurrentViewAtPriorityOneAndStopsTheShake) {
  Rig rig;
  game::Cam* cam = rig.cam;
  ASSERT_NE(cam, nullptr);
  ASSERT_TRUE(cam->humanCam && cam->tutoCam && cam->RobotBuildCam && cam->RobotBuildStep2Cam && cam->computeurCam &&
              cam->fightCam);
  // The first frame switched to the human view, following the player's model.
  EXPECT_EQ(cam->currentCam.Get(), cam->humanCam.Get());
  EXPECT_EQ(cam->humanCam->follow.Get(), game::QBBehaviour::PLAYER->character->transform());
  EXPECT_LT(glm::length(cam->RobotBuildCam->transform->position() - engine::Vector3(7.16f, 14.6f, 21.23f)), 1e-4f);

  struct Case {
    const char* name;
    std::function<void()> doSwitch;
    engine::Ref<VirtualCamera> expected;
  };
  engine::Transform* target = rig.session->World().CreateGameObject("TutoTarget")->transform();
  // The order matters: the rig starts on the human view and returns to it last, so each case
  // leaves a view different from the one it enters, and the check on the old view's shake cannot
  // be confused with the new one.
  const std::vector<Case> cases{
      {"robot build", [&] { cam->SwitchToRobotBuildCam(); }, cam->RobotBuildCam},
      {"robot launch", [&] { cam->SwitchToRobotBuildStep2Cam(); }, cam->RobotBuildStep2Cam},
      {"tutorial", [&] { cam->SwitchToTutoCam(target); }, cam->tutoCam},
      {"computer", [&] { cam->SwitchToComputeur(); }, cam->computeurCam},
      {"human", [&] { cam->SwitchToHuman(); }, cam->humanCam},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualCamera* before = cam->currentCam.Get();
    cam->CamShakeLight(0.5f);
    EXPECT_EQ(before->noiseAmplitudeGain, 5);
    // Raised by hand before each switch, so a switch that reset the fight view along with the
    // others would be noticed.
    cam->fightCam->priority = 5;
    c.doSwitch();
    EXPECT_EQ(before->noiseAmplitudeGain, 0) << "the switch stops the shake of the view that was current";
    EXPECT_EQ(cam->currentCam.Get(), c.expected.Get());
    // The fight view is left out of this list because its priority is independent: at 5 it
    // outranks the current view's 1, and at 0 it gives way.
    for (VirtualCamera* v : {cam->humanCam.Get(), cam->tutoCam.Get(), cam->RobotBuildCam.Get(),
                             cam->RobotBuildStep2Cam.Get(), cam->computeurCam.Get()})
      EXPECT_EQ(v->priority, v == c.expected.Get() ? 1 : 0);
    EXPECT_EQ(cam->fightCam->priority, 5) << "switches never touch the fight view";
  }
  // The tutorial switch logs its target's name, and only one of the five cases makes that switch.
  EXPECT_EQ(rig.logs.Count("switch tu tuto cam : TutoTarget"), 1);
}

// The human view stays current throughout. The first 6 steps reach 0.1 s of the 0.2 s shake, and
// 12 more bring the total to 0.3 s, past its end.
TEST(CamRig, TimedShakeStopSilencesWhicheverViewIsCurrentThen) {
  Rig rig;
  game::Cam* cam = rig.cam;
  cam->CamShakeHeavy(0.2f);
  EXPECT_EQ(cam->humanCam->noiseAmplitudeGain, 10);
  for (int i = 0; i < 6; ++i) rig.session->Step();  // 0.1 s: still shaking
  EXPECT_EQ(cam->humanCam->noiseAmplitudeGain, 10);
  for (int i = 0; i < 12; ++i) rig.session->Step();
  EXPECT_EQ(cam->humanCam->noiseAmplitudeGain, 0);
}

TEST(CamRig, FightViewFollowsTheStoredToggleAndEachClickSendsOneEvent) {
  Rig rig;
  game::Cam* cam = rig.cam;
  // Home and Playing switch the fight view off.
  EXPECT_FALSE(cam->IsFightCameraEnabled());
  // Switched on directly, without touching the stored toggle, so that the new button below has
  // something to undo.
  cam->EnableFightCamera(true);
  EXPECT_TRUE(cam->IsFightCameraEnabled());

  engine::GameObject* host = rig.session->World().CreateGameObject("Toggle");
  // Adding the button applies the stored value to the camera at once; with nothing stored that is
  // false, which takes the fight view from enabled back to priority 0.
  auto* toggle = host->AddComponent<game::BToggleCamera>();
  EXPECT_EQ(cam->fightCam->priority, 0);  // nothing stored: the laboratory view
  fennick::AnalyticsManager* analytics = fennick::QBManager::instance->analyticsManager();
  ASSERT_NE(analytics, nullptr);
  // A click flips the stored value and applies it in the same call, so no frame is needed before
  // the checks.
  toggle->ToggleCamera();
  EXPECT_TRUE(fennick::ADataManager::GetBool("TOGGLE_CAMERA"));
  EXPECT_EQ(cam->fightCam->priority, 5);
  toggle->ToggleCamera();
  EXPECT_FALSE(fennick::ADataManager::GetBool("TOGGLE_CAMERA"));
  EXPECT_EQ(cam->fightCam->priority, 0);
  EXPECT_EQ(analytics->CustomEvents().at("ToggleCamera"), 2);

  // Stored true: a new toggle button puts the fight view first without a click.
  fennick::ADataManager::SetBool("TOGGLE_CAMERA", true);
  // The second click left the fight view at 0, so the 5 expected here cannot be a leftover.
  rig.session->World().CreateGameObject("Toggle2")->AddComponent<game::BToggleCamera>();
  EXPECT_EQ(cam->fightCam->priority, 5);
}

}  // namespace
