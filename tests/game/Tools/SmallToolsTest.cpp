/*
 * Checks five small helpers: the palette, the time scale, the random picks, the canvas that turns
 * with a camera, and the easing curves. The component tests build a fresh TestWorld, set the
 * component up and drive it frame by frame with Step, while the easing curves are called as plain
 * functions. Time scale, physics step and random seed are reached through static calls on the
 * engine rather than through the world, so the tests that depend on them set or read them first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Camera/Camera.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "game/Cam.h"
#include "game/Tools/CanvasWorldFollower.h"
#include "game/Tools/ColorTools.h"
#include "game/Tools/FakePlayerTools.h"
#include "game/Tools/TimeManager.h"
#include "game/Tools/UtilsEase.h"
#include "support/TestKit.h"

namespace {

using engine::Color;
using game::UtilsEase;

TEST(ColorTools, ColoursAreTransparentBlackUntilTheFirstFrameParsesThem) {
  testkit::TestWorld w;
  game::ColorTools* palette = w.world->CreateGameObject("ColorTools")->AddComponent<game::ColorTools>();
  palette->red = Color(0.1f, 0.2f, 0.3f, 1);  // what a scene stored is overwritten
  // Holds a pointer to the field, not its colour, so the table built before the first frame reads
  // the parsed values after it.
  struct Case {
    const Color* field;
    int r, g, b;
  };
  const Case cases[] = {{&palette->purpule, 165, 106, 250}, {&palette->pink, 218, 112, 214},
                        {&palette->green, 80, 200, 120},    {&palette->blue, 0, 186, 255},
                        {&palette->grey, 111, 115, 129},    {&palette->red, 255, 18, 0},
                        {&palette->brown, 255, 190, 122}};
  EXPECT_EQ(palette->blue, Color::Clear());
  w.Step();
  // The comparison is exact, so the parsed channel must be the same float as the division by 255:
  // green's 80 gives about 0.314.
  for (const Case& c : cases) EXPECT_EQ(*c.field, Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1)) << c.r << "," << c.g;
}

TEST(TimeManager, TimeScaleClimbsBackToOneAndSlowMotionGivesThePhysicsStepBack) {
  testkit::TestWorld w;
  game::TimeManager* tm = w.world->CreateGameObject("TimeManager")->AddComponent<game::TimeManager>();
  // At time scale 0 scaled frame time is 0 too, so the climb can only work if it runs on real
  // time.
  engine::Time::SetTimeScale(0);
  w.Step(60);  // one real second at 0.5 per second
  EXPECT_NEAR(engine::Time::timeScale(), 0.5f, 1e-4f);
  w.Step(61);  // just past two seconds (sums of 1/60 fall short of 1 by rounding)
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  // A scale above 1 does not ease down: one frame brings it to exactly 1.
  engine::Time::SetTimeScale(1.5f);
  w.Step();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  // Read before the slow motion changes it, to compare with what is given back at the end.
  const float step = engine::Time::fixedDeltaTime();
  tm->DoSlowMotion();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.05f);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.001f);
  // At 0.5 per real second, 60 frames lift the scale from 0.05 to about 0.55, so the slow motion
  // still lasts; 60 more would reach 1.05, which is cut to 1.
  w.Step(60);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.001f) << "kept while the slow motion lasts";
  w.Step(60);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(engine::Time::fixedDeltaTime(), step) << "given back at time scale 1";
}

TEST(FakePlayerTools, PicksNeverGiveTheLastEntryAndAnEmptyListGivesNothing) {
  testkit::TestWorld w;
  game::FakePlayerTools* tools = w.world->CreateGameObject("Fake")->AddComponent<game::FakePlayerTools>();
  ASSERT_EQ(tools->_pseudo.size(), 88u);
  // The names must be distinct, or the 87 different picks expected below would not mean that
  // exactly one entry is left out.
  EXPECT_EQ(std::set<std::string>(tools->_pseudo.begin(), tools->_pseudo.end()).size(), 88u);
  tools->_avatar = {"Sprites/Avatar0", "Sprites/Avatar1", "Sprites/Avatar2"};

  // A fixed seed makes the draws the same on every run.
  engine::Random::InitState(11);
  std::set<std::string> pseudos, avatars;
  // With 87 names within reach, 4000 draws give each about 46 chances, so a missing name points to
  // the pick and not to bad luck.
  for (int i = 0; i < 4000; ++i) {
    pseudos.insert(tools->GetRandomPseudo());
    avatars.insert(tools->GetRandomAvatar());
  }
  EXPECT_EQ(pseudos.size(), 87u);
  EXPECT_FALSE(pseudos.count(tools->_pseudo.back())) << "the last pseudonym never comes out";
  EXPECT_EQ(avatars, (std::set<std::string>{"Sprites/Avatar0", "Sprites/Avatar1"}));

  // A single entry is also the last one, yet it is returned: leaving out the last applies only to
  // longer lists.
  tools->_avatar = {"Sprites/Only"};
  EXPECT_EQ(tools->GetRandomAvatar(), "Sprites/Only");
  tools->_avatar.clear();
  EXPECT_EQ(tools->GetRandomAvatar(), "");
  EXPECT_EQ(w.logs.Count(engine::LogLevel::Error, "avatar list is empty"), 1);
}

TEST(CanvasWorldFollower, TurnsWithTheCustomCameraOrElseTheRigsCamera) {
  struct Case {
    bool useCustom, hasCustom, followsCustom;
  };
  // The custom camera wins only when it is both asked for and set. Asked for but missing, or set
  // but not asked for, the rig's camera is used.
  const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    testkit::TestWorld w;
    engine::GameObject* rigObject = w.world->CreateGameObject("Cam");
    // The rig stays inactive until qbCamera is assigned, so Cam does not wake without its camera.
    rigObject->SetActive(false);
    engine::Camera* camera = w.world->CreateGameObject("Main Camera", rigObject->transform())->AddComponent<engine::Camera>();
    camera->transform->SetEulerAngles({50, 0, 0});
    rigObject->AddComponent<game::Cam>()->qbCamera = camera;
    rigObject->SetActive(true);
    engine::Transform* custom = w.world->CreateGameObject("Custom")->transform();
    // A yaw of 90 against the rig's pitch of 50 keeps the two forward directions far apart, so
    // following the wrong camera fails the check.
    custom->SetEulerAngles({0, 90, 0});

    engine::GameObject* canvas = w.world->CreateGameObject("Canvas");
    canvas->SetActive(false);
    auto* follower = canvas->AddComponent<game::CanvasWorldFollower>();
    follower->useCumtomCam = c.useCustom;
    if (c.hasCustom) follower->customCam = custom;
    canvas->SetActive(true);
    w.Step();

    engine::Transform* expected = c.followsCustom ? custom : camera->transform;
    EXPECT_EQ(follower->targetCam(), expected) << c.useCustom << c.hasCustom;
    // The canvas takes the camera's own forward direction rather than facing the camera's
    // position.
    EXPECT_LT(glm::length(canvas->transform()->forward() - expected->forward()), 1e-4f) << c.useCustom << c.hasCustom;
    // It stays parallel when the camera turns, wherever the canvas stands.
    canvas->transform()->SetPosition({40, -3, 7});
    expected->SetEulerAngles({10, -30, 0});
    w.Step();
    EXPECT_LT(glm::length(canvas->transform()->forward() - expected->forward()), 1e-4f) << c.useCustom << c.hasCustom;
  }

  // With no camera at all the canvas keeps its rotation and says why.
  testkit::TestWorld w;
  engine::GameObject* canvas = w.world->CreateGameObject("Lonely");
  canvas->AddComponent<game::CanvasWorldFollower>();
  // Two frames with a single error expected: the message is not repeated every frame.
  w.Step(2);
  EXPECT_EQ(canvas->transform()->forward(), engine::Vector3(0, 0, 1));
  EXPECT_EQ(w.logs.Count(engine::LogLevel::Error, "CanvasWorldFollower on 'Lonely'"), 1);
}

TEST(UtilsEase, CurvesRunFromZeroToOneAndSwitchAtTheMiddle) {
  struct Case {
    const char* name;
    // A plain function pointer, so the curves have to be static functions.
    float (*f)(float);
    float half;  // value at t = 0.5
  };
  const Case cases[] = {
      {"InQuad", UtilsEase::InQuad, 0.25f},         {"OutQuad", UtilsEase::OutQuad, 0.75f},
      {"InOutQuad", UtilsEase::InOutQuad, 0.5f},    {"InCubic", UtilsEase::InCubic, 0.125f},
      {"OutCubic", UtilsEase::OutCubic, 0.875f},    {"InOutCubic", UtilsEase::InOutCubic, 0.5f},
      {"InQuart", UtilsEase::InQuart, 0.0625f},     {"OutQuart", UtilsEase::OutQuart, 0.9375f},
      {"InOutQuart", UtilsEase::InOutQuart, 0.5f},  {"InQuint", UtilsEase::InQuint, 0.03125f},
      {"OutQuint", UtilsEase::OutQuint, 0.96875f},  {"InOutQuint", UtilsEase::InOutQuint, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(c.f(0), 0) << c.name;
    EXPECT_FLOAT_EQ(c.f(0.5f), c.half) << c.name;
    EXPECT_FLOAT_EQ(c.f(1), 1) << c.name;
  }
  // The in-out forms take their first half below 0.5.
  EXPECT_FLOAT_EQ(UtilsEase::InOutQuad(0.25f), 0.125f);
  // The first half of the cubic form is 4 t^3: 4 * 0.015625 = 0.0625.
  EXPECT_FLOAT_EQ(UtilsEase::InOutCubic(0.25f), 0.0625f);
  // The second half mirrors the first, measured from the end: at 0.75 there is 0.25 left, so the
  // result is 1 - 8 * 0.25^4 = 0.96875.
  EXPECT_FLOAT_EQ(UtilsEase::InOutQuart(0.75f), 1 - 8 * 0.25f * 0.25f * 0.25f * 0.25f);
  EXPECT_FLOAT_EQ(UtilsEase::InOutQuint(0.75f), 1 - 16 * 0.25f * 0.25f * 0.25f * 0.25f * 0.25f);
}

}  // namespace
