// The camera brain: which virtual camera is live, blends and cuts, noise.
#include <gtest/gtest.h>

#include "engine/Camera/Camera.h"
#include "engine/Camera/CameraBrain.h"
#include "engine/Camera/VirtualCamera.h"
#include "engine/LogCapture.h"
#include "engine/World.h"

using namespace engine;

namespace {

// 60 steps make one second; the frame counts in the blend test rest on this.
constexpr float kDt = 1.0f / 60.0f;

// Holds a world with one object that carries both the Camera and the brain. Tests add virtual
// cameras with MakeVcam, change them, and call Frames before reading the result.
class CameraBrainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::SetCurrent(&world);
    GameObject* go = world.CreateGameObject("Main Camera");
    go->AddComponent<Camera>();
    brain = go->AddComponent<CameraBrain>();
  }
  // The world is destroyed after TearDown, so the current pointer is cleared first and cannot
  // dangle into the next test.
  void TearDown() override { World::SetCurrent(nullptr); }

  // The object is active when the component is added, so the order of MakeVcam calls is also the
  // order of activation that settles ties.
  VirtualCamera* MakeVcam(const char* name, int priority, Vector3 position) {
    GameObject* go = world.CreateGameObject(name);
    go->transform()->SetPosition(position);
    auto* v = go->AddComponent<VirtualCamera>();
    v->priority = priority;
    return v;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kDt);
  }
  Vector3 CameraPosition() const { return brain->transform->position(); }

  World world;
  CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, HighestPriorityWinsAndTiesGoToTheMostRecentlyActivated) {
  // Without a blend the camera stands on the winner after a single frame, so positions can be
  // compared exactly.
  brain->defaultBlendTime = 0;
  VirtualCamera* a = MakeVcam("A", 1, {1, 0, 0});
  VirtualCamera* b = MakeVcam("B", 5, {2, 0, 0});
  VirtualCamera* c = MakeVcam("C", 5, {3, 0, 0});
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), c);  // b and c tie; c was activated last
  // Off and on again with no frame between still counts as a new activation.
  b->gameObject->SetActive(false);
  b->gameObject->SetActive(true);  // reactivated: now b is the most recent of the two
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  EXPECT_EQ(CameraPosition(), Vector3(2, 0, 0));
  // Leaves a on top: b falls to 0, below a's 1, and c is out through its component while its
  // object stays active.
  b->priority = 0;
  c->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  // Both have to go: b is still active with priority 0 and would take over from a.
  a->gameObject->SetActive(false);
  b->gameObject->SetActive(false);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  EXPECT_EQ(CameraPosition(), Vector3(1, 0, 0));  // nothing live: the camera stays
}

TEST_F(CameraBrainTest, BlendIsHalfwayAtHalfTimeAndEndsOnTheNewCamera) {
  VirtualCamera* a = MakeVcam("A", 1, {0, 0, 0});
  VirtualCamera* b = MakeVcam("B", 0, {10, 4, 0});
  a->fieldOfView = 40;
  b->fieldOfView = 80;
  Frames(1);
  EXPECT_FALSE(brain->IsBlending());  // the first live camera is a cut
  EXPECT_EQ(CameraPosition(), Vector3(0, 0, 0));

  b->priority = 2;
  Frames(1);  // the switch frame still shows the old view
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  EXPECT_NEAR(brain->BlendWeight(), 0.0f, 1e-6f);
  // 30 frames are 0.5 s, and 0.5 / 2 = 0.25. The switch frame itself added no progress.
  Frames(30);  // a quarter of the default 2 s: ease-in-out is still slow
  EXPECT_NEAR(brain->BlendProgress(), 0.25f, 1e-4f);
  EXPECT_LT(brain->BlendWeight(), 0.25f);
  Frames(30);
  EXPECT_NEAR(brain->BlendProgress(), 0.5f, 1e-4f);
  EXPECT_NEAR(brain->BlendWeight(), 0.5f, 1e-3f);
  // Midway from (0, 0, 0) to (10, 4, 0); the field of view is likewise midway from 40 to 80.
  EXPECT_NEAR(glm::distance(CameraPosition(), Vector3(5, 2, 0)), 0.0f, 1e-2f);
  EXPECT_NEAR(brain->GetComponent<Camera>()->fieldOfView, 60.0f, 0.1f);
  // 60 frames complete the 2 s; one more keeps rounding in the summed deltas from leaving the
  // blend just short of its end.
  Frames(61);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(CameraPosition(), Vector3(10, 4, 0));
  EXPECT_FLOAT_EQ(brain->GetComponent<Camera>()->fieldOfView, 80.0f);
}

TEST_F(CameraBrainTest, ZeroBlendTimeCuts) {
  brain->defaultBlendTime = 0;
  MakeVcam("A", 1, {0, 0, 0});
  VirtualCamera* b = MakeVcam("B", 0, {10, 0, 0});
  Frames(1);
  b->priority = 3;
  Frames(1);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(CameraPosition(), Vector3(10, 0, 0));
}

TEST_F(CameraBrainTest, FollowAndLookAtPlaceTheCameraAndNoiseShakesOnlyAboveZeroGain) {
  GameObject* player = world.CreateGameObject("Player");
  player->transform()->SetPosition({2, 0, 5});
  VirtualCamera* v = MakeVcam("Human", 1, {0, 0, 0});
  v->follow = player->transform();
  v->followOffset = {0, 10, -8};
  v->lookAt = player->transform();
  Frames(3);
  // Target plus offset: (2, 0, 5) + (0, 10, -8).
  const Vector3 expected{2, 10, -3};
  EXPECT_EQ(CameraPosition(), expected);
  EXPECT_NEAR(glm::distance(brain->transform->forward(), glm::normalize(Vector3(2, 0, 5) - expected)), 0.0f, 1e-5f);
  const Quaternion still = brain->transform->rotation();

  v->noiseAmplitudeGain = 5;
  // The largest deviation over 30 frames is kept, because noise may pass close to zero in any
  // single frame.
  float moved = 0, turned = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    moved = std::max(moved, glm::distance(CameraPosition(), expected));
    turned = std::max(turned, math::Angle(brain->transform->rotation(), still));
  }
  EXPECT_GT(moved, 0.01f);
  EXPECT_GT(turned, 0.1f);
  EXPECT_EQ(v->transform->position(), expected);  // noise never reaches the virtual camera itself

  v->noiseAmplitudeGain = 0;
  Frames(1);
  // Exact equality shows that the shaking left nothing behind: noise is not added up into the
  // camera's pose.
  EXPECT_EQ(CameraPosition(), expected);
  EXPECT_EQ(brain->transform->rotation(), still);
}

TEST_F(CameraBrainTest, ADestroyedFollowTargetIsFollowedNoMoreAndNothingIsSaid) {
  // Captures from the start, so the empty log at the end covers both destructions.
  LogCapture log;
  GameObject* model = world.CreateGameObject("Model");
  GameObject* boss = world.CreateGameObject("Boss");
  model->transform()->SetPosition({1, 0, 0});
  boss->transform()->SetPosition({0, 0, 20});
  VirtualCamera* v = MakeVcam("Human", 1, {0, 0, 0});
  v->follow = model->transform();
  v->followOffset = {0, 5, -5};
  v->followDamping = 0.5f;
  v->lookAt = boss->transform();
  // Two seconds let the damped follow settle at (1, 0, 0) + (0, 5, -5) before the position is
  // taken as the reference.
  Frames(120);
  const Vector3 resting = CameraPosition();
  EXPECT_NEAR(glm::distance(resting, Vector3(1, 5, -5)), 0.0f, 1e-3f);

  world.Destroy(model);  // a skin swap drops the old model
  Frames(1);
  EXPECT_FALSE(v->follow);
  // Moving the look-at target shows that aiming goes on without a follow target, while the
  // position must not drift.
  boss->transform()->SetPosition({10, 0, 20});
  Frames(30);
  EXPECT_EQ(CameraPosition(), resting);  // stays where it was, still aiming at the look-at target
  EXPECT_NEAR(glm::distance(brain->transform->forward(), glm::normalize(Vector3(10, 0, 20) - resting)), 0.0f, 1e-4f);
  world.Destroy(boss);
  Frames(2);
  // With both targets gone the virtual camera stays live and holds its place.
  EXPECT_EQ(CameraPosition(), resting);
  EXPECT_EQ(brain->ActiveVirtualCamera(), v);
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
