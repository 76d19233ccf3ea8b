// The player's motion from the finger: heading in the camera rig's frame, the controller's move and release
// state, and the whole road from queued pointer events on the main scene to the model's controller.
#include <gtest/gtest.h>

#include "game/Cam.h"

#include <cstdlib>
#include <memory>

#include "engine/Animation/Animator.h"
#include "engine/Application.h"
#include "engine/Input/Input.h"
#include "engine/Resources.h"
#include "engine/Scene/GameWindow.h"
#include "engine/TemplateAsset.h"
#include "engine/Transform.h"
#include "game/GameSession.h"
#include "game/Packages/Joystick/DynamicJoystick.h"
#include "game/Player/AnimationManager.h"
#include "game/Player/CharacterControl.h"
#include "game/Player/JoystickSetter.h"
#include "game/Player/Player.h"
#include "support/TestKit.h"

namespace {

using engine::Vector2;
using engine::render::InputEvent;
using engine::render::InputEventType;
using game::CharacterControl;
using game::JoystickSetter;

TEST(JoystickHeading, IsReadInTheCameraRigsFrame) {
  struct Case {
    Vector2 direction;
    engine::Vector3 rig;  // Euler degrees
    float yaw;
  };
  const Case cases[] = {
      {{0, 1}, {0, 0, 0}, 0},      {{1, 0}, {0, 0, 0}, 90},    {{-1, 0}, {0, 0, 0}, -90},
      {{0, -1}, {0, 0, 0}, 180},   {{0, 0}, {0, 0, 0}, 0},     {{0.5f, 0.5f}, {0, 0, 0}, 45},
      {{0, 0.3f}, {50, 0, 0}, 0},  {{1, 0}, {50, 0, 0}, 90},   {{0, -1}, {50, 0, 0}, 180},  // the scene's pitched rig
      {{0, 1}, {0, 90, 0}, 90},    {{-1, 0}, {0, 90, 0}, 0},   {{0, 1}, {0, -135, 0}, -135},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << c.direction.x << "," << c.direction.y << " rig yaw " << c.rig.y);
    EXPECT_NEAR(JoystickSetter::YawFromCamera(c.direction, engine::math::Euler(c.rig)), c.yaw, 1e-3f);
  }
}

// The shipped scientist alone in a test world.
struct ShippedScientist {
  ShippedScientist() {
    w.resources.LinkShippedExcept({});
    model = w.world->Instantiate(engine::TemplateAsset::Load("Characters/Scientist"));
    control = model ? model->GetComponent<CharacterControl>() : nullptr;
  }
  testkit::TestWorld w;
  engine::GameObject* model = nullptr;
  CharacterControl* control = nullptr;
};

TEST(CharacterControlState, MoveSetsHeadingAndRunAboveTheDeadZoneAndReleaseStops) {
  ShippedScientist s;
  ASSERT_NE(s.control, nullptr);
  CharacterControl* control = s.control;
  engine::Animator* animator = s.model->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(control->joystickMagnitude(), 1);
  EXPECT_FALSE(control->IsMoving());

  struct Case {
    Vector2 input;
    float magnitude;
    bool run, running;
  };
  const Case cases[] = {
      {{0.1f, 0}, 0, false, false},          // held in the dead zone: moving, with magnitude 0
      {{0.15f, 0}, 0.15f, false, false},     // exactly the dead zone: kept, but no run
      {{0, 0.5f}, 0.5f, true, false},
      {{0.6f, 0.8f}, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.x + c.input.y);
    control->Move(-30, c.input);
    EXPECT_TRUE(control->IsMoving());
    EXPECT_EQ(control->GetRotation(), -30);
    EXPECT_FLOAT_EQ(control->joystickMagnitude(), c.magnitude);
    EXPECT_EQ(animator->GetBool("IsRun"), c.run);
    EXPECT_EQ(control->IsRunning(), c.running);
  }
  control->Release();
  EXPECT_FALSE(control->IsMoving());
  EXPECT_FALSE(animator->GetBool("IsRun"));
  EXPECT_EQ(control->joystickMagnitude(), 1);
  EXPECT_EQ(control->GetRotation(), -30);  // the glide to a stop keeps turning towards it
}

// The shipped speed curve under the physics step's formula (speed = curve(tilt) x min(speed + 0.5, 5)): the
// dead zone's edge already walks, a third of the tilt gives most of the run, and more tilt never slows.
TEST(CharacterControlSpeed, TheShippedCurveGivesMostOfTheRunByAThirdOfTheTilt) {
  ShippedScientist s;
  ASSERT_NE(s.control, nullptr);
  CharacterControl* control = s.control;
  auto steady = [&](float tilt) {
    control->Move(0, {0, tilt});
    for (int i = 0; i < 90; ++i) s.w.world->Step(1.0f / 60);  // 75 physics steps
    return control->speed();
  };
  struct Case {
    float tilt;
    float atLeast, atMost;  // metres per second
  };
  const Case cases[] = {
      {0.15f, 0.8f, 1.5f},
      {1.0f / 3, 0.8f * CharacterControl::RUN_SPEED, CharacterControl::RUN_SPEED},
      {0.5f, 0.9f * CharacterControl::RUN_SPEED, CharacterControl::RUN_SPEED},
      {1.0f, CharacterControl::RUN_SPEED, CharacterControl::RUN_SPEED},
  };
  for (const Case& c : cases) {
    const float speed = steady(c.tilt);
    EXPECT_GE(speed, c.atLeast - 1e-4f) << "tilt " << c.tilt;
    EXPECT_LE(speed, c.atMost + 1e-4f) << "tilt " << c.tilt;
  }
  float previous = 0;
  for (int percent = 15; percent <= 100; percent += 5) {
    const float speed = steady(percent / 100.0f);
    EXPECT_GE(speed, previous - 1e-4f) << percent << "% tilt";
    previous = speed;
  }
}

// The shipped main scene, driven by pointer events queued as the window queues them.
class MainScene {
 public:
  explicit MainScene(engine::GameWindow* window = nullptr) {
    session = std::make_unique<game::GameSession>(game::SessionOptions{.seed = 7, .window = window});
    EXPECT_TRUE(session->Start());
    session->Step();
  }
  ~MainScene() { session->Quit(); }

  // Window pixels at a fraction of the screen.
  static Vector2 At(float x, float y) { return {engine::Screen::width() * x, engine::Screen::height() * y}; }
  void Queue(InputEventType type, int pointer, Vector2 at) {
    InputEvent e;
    e.type = type;
    e.pointerId = pointer;
    e.position = at;
    e.pressed = type == InputEventType::PointerMove;
    engine::Input::QueueEvent(e);
  }
  CharacterControl* control() const {
    game::Player* p = game::QBBehaviour::PLAYER.Get();
    return p ? p->characterControl.Get() : nullptr;
  }
  bool IsRun() const { return control()->GetAnimationManager()->animator()->GetBool("IsRun"); }

  testkit::BuildFlags flags;
  engine::LogCapture logs;
  std::unique_ptr<game::GameSession> session;
};

TEST(PlayerMotion, AFingerOnTheJoystickAreaWalksThePlayerAndOnlyItsReleaseStopsIt) {
  MainScene run;
  CharacterControl* control = run.control();
  ASSERT_NE(control, nullptr) << "the player's characterControl points at the model's controller";
  const Vector2 press = MainScene::At(0.5f, 0.7f);
  run.Queue(InputEventType::PointerDown, 1, press);
  run.session->Step();
  EXPECT_TRUE(control->IsMoving());  // held still: moving, magnitude 0
  EXPECT_FALSE(run.IsRun());
  run.Queue(InputEventType::PointerMove, 1, press + Vector2(MainScene::At(0.25f, 0).x, 0));
  run.session->Step();
  EXPECT_NEAR(control->GetRotation(), 90, 1e-3f);
  EXPECT_TRUE(run.IsRun());
  EXPECT_TRUE(control->IsRunning());

  // Every frame it is held, the joystick moves the player again.
  control->Release();
  run.session->Step();
  EXPECT_TRUE(control->IsMoving());
  EXPECT_TRUE(run.IsRun());

  // A second finger comes and goes: the walk goes on.
  run.Queue(InputEventType::PointerDown, 2, MainScene::At(0.2f, 0.3f));
  run.session->Step();
  run.Queue(InputEventType::PointerUp, 2, MainScene::At(0.2f, 0.3f));
  run.session->Step();
  run.session->Step();
  EXPECT_TRUE(control->IsMoving());
  EXPECT_NEAR(control->GetRotation(), 90, 1e-3f);
  EXPECT_TRUE(run.IsRun());

  // The first finger's release: released on that frame, and only once.
  run.Queue(InputEventType::PointerUp, 1, press + Vector2(MainScene::At(0.25f, 0).x, 0));
  run.session->Step();
  EXPECT_FALSE(control->IsMoving());
  EXPECT_FALSE(run.IsRun());
  EXPECT_EQ(control->joystickMagnitude(), 1);
  control->Move(45, {0, 0.5f});  // moved by something else after the release
  run.session->Step();
  EXPECT_TRUE(control->IsMoving());
  EXPECT_EQ(control->GetRotation(), 45);
  EXPECT_EQ(run.logs.Count(engine::LogLevel::Error, ""), 0);
}

TEST(PlayerMotion, ASecondOfDragToTheRightRunsAlongTheViewsRightAndTheReleaseGlidesToAStop) {
  MainScene run;
  CharacterControl* control = run.control();
  ASSERT_NE(control, nullptr);
  engine::Transform* model = control->transform;
  game::Cam* rig = game::QBBehaviour::CAM.Get();
  ASSERT_NE(rig, nullptr);
  const engine::Vector3 right = rig->transform->right();
  const engine::Vector3 start = model->position();

  const Vector2 press = MainScene::At(0.5f, 0.7f);
  run.Queue(InputEventType::PointerDown, 1, press);
  run.session->Step();
  run.Queue(InputEventType::PointerMove, 1, press + Vector2(MainScene::At(0.25f, 0).x, 0));
  for (int frame = 0; frame < 60; ++frame) run.session->Step();  // one second at 60 fps
  EXPECT_TRUE(run.IsRun());
  EXPECT_FLOAT_EQ(control->speed(), CharacterControl::RUN_SPEED);  // 0.5 per step reaches the ceiling
  const engine::Vector3 moved = model->position() - start;
  // Turning 15 degrees a step, the model faces the view's right within the first six steps, then runs there
  // at 5 m/s: about 4.3 m along the right in the second, nothing across it.
  EXPECT_GT(glm::dot(moved, right), 3.8f);
  EXPECT_LT(glm::dot(moved, right), 5.0f);
  EXPECT_LT(std::abs(glm::dot(moved, rig->transform->forward() * engine::Vector3(1, 0, 1))), 0.8f);
  EXPECT_NEAR(glm::dot(model->forward(), right), 1.0f, 1e-3f);

  // Released (in the release frame's Update, after its physics steps): speed falls by 1.5 per step
  // (curve(1) = 1), from 5 to 0 in four steps of 0.02 s, within the next five frames.
  run.Queue(InputEventType::PointerUp, 1, press + Vector2(MainScene::At(0.25f, 0).x, 0));
  run.session->Step();
  EXPECT_FALSE(run.IsRun());
  for (int frame = 0; frame < 5; ++frame) run.session->Step();
  EXPECT_EQ(control->speed(), 0);
  const engine::Vector3 stopped = model->position();
  EXPECT_LT(glm::length(stopped - (start + moved)), 0.5f);  // 3.5 + 2 + 0.5 speed units over steps of 0.02 s
  run.session->Step();
  EXPECT_LT(glm::distance(model->position(), stopped), 1e-3f) << "it rests on the floor where it stopped";
}

TEST(PlayerMotion, TheHeldJoystickIsOnTheWindowsFrame) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const Vector2 oldScreen(engine::Screen::width(), engine::Screen::height());
  engine::GameWindow window;
  {
    engine::LogCapture quiet;
    if (!window.Open(engine::render::WindowDesc{.vsync = false, .hidden = true})) GTEST_SKIP() << "no window can open here";
  }
  {
    MainScene run(&window);
    const Vector2 finger = MainScene::At(0.6f, 0.75f);
    auto brightness = [&] {
      const engine::render::Image shot = window.GetWindow().ReadPixels();
      const glm::u8vec4 p = shot.At(static_cast<int>(finger.x), static_cast<int>(finger.y));
      return p.r + p.g + p.b;
    };
    const int free = brightness();
    run.Queue(InputEventType::PointerDown, 1, MainScene::At(0.4f, 0.75f));
    run.session->Step();
    run.Queue(InputEventType::PointerMove, 1, finger);  // pulled past the rim: the handle sits under the finger
    run.session->Step();
    const int held = brightness();
    EXPECT_GT(held, 600) << "the handle is drawn light over the scene";
    EXPECT_GT(held, free + 150);
    run.Queue(InputEventType::PointerUp, 1, finger);
    run.session->Step();
    EXPECT_LT(brightness(), free + 30) << "gone with the finger";
  }
  window.Close();
  engine::Screen::SetSize(static_cast<int>(oldScreen.x), static_cast<int>(oldScreen.y));
}

}  // namespace
