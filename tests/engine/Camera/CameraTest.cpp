// The real camera: world-to-screen with depth in the engine's left-handed world, and rays back.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Camera/Camera.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Fixes the screen at 540 x 1170, so the centre the tests expect is (270, 585). The size is
// global, so the old one is kept and put back.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::SetCurrent(&world);
    oldSize = {Screen::width(), Screen::height()};
    Screen::SetSize(540, 1170);
    camera = world.CreateGameObject("Main Camera")->AddComponent<Camera>();
  }
  void TearDown() override {
    Screen::SetSize(oldSize.x, oldSize.y);
    World::SetCurrent(nullptr);
  }

  World world;
  glm::ivec2 oldSize;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, PointStraightAheadHitsTheCentreWithDepthGrowingWithDistance) {
  // A turned and shifted camera, so the result cannot come out right merely because view and world
  // axes coincide.
  camera->transform->SetPositionAndRotation({1, 2, 3}, math::Euler(20, 40, 0));
  const Vector3 forward = camera->transform->forward();
  float lastDepth = 0;
  for (float distance : {0.5f, 2.0f, 10.0f, 300.0f}) {
    const Vector3 p = camera->WorldToScreenPoint(camera->transform->position() + forward * distance);
    EXPECT_NEAR(p.x, 270.0f, 0.05f) << distance;
    EXPECT_NEAR(p.y, 585.0f, 0.05f) << distance;
    // The z of a screen point is the distance ahead in world units, not a 0 to 1 depth; the
    // tolerance grows with the distance.
    EXPECT_NEAR(p.z, distance, 1e-3f * distance);
    EXPECT_GT(p.z, lastDepth);
    lastDepth = p.z;
  }
  // A point behind the camera gets a negative depth, which lets callers tell it from one in front.
  const Vector3 behind = camera->WorldToScreenPoint(camera->transform->position() - forward * 4.0f);
  EXPECT_NEAR(behind.z, -4.0f, 1e-3f);
}

TEST_F(CameraTest, LeftHandedAxesRightAndUpOnScreen) {
  // Default camera at the origin looking along +Z: +X is right of centre, +Y above (smaller y).
  const Vector3 right = camera->WorldToScreenPoint({1, 0, 5});
  const Vector3 up = camera->WorldToScreenPoint({0, 1, 5});
  EXPECT_GT(right.x, 270.0f);
  EXPECT_NEAR(right.y, 585.0f, 0.01f);
  EXPECT_LT(up.y, 585.0f);
  EXPECT_NEAR(up.x, 270.0f, 0.01f);
  // Turned to look along +X (yaw 90): the old forward, +Z, is now on the left.
  camera->transform->SetEulerAngles({0, 90, 0});
  // The point is 5 ahead and 1 along +Z.
  EXPECT_LT(camera->WorldToScreenPoint({5, 0, 1}).x, 270.0f);
  EXPECT_NEAR(camera->WorldToScreenPoint({5, 0, 0}).z, 5.0f, 1e-4f);
}

TEST_F(CameraTest, ScreenPointToRayGoesBackThroughTheProjectedPoint) {
  camera->transform->SetPositionAndRotation({0, 12, -10}, math::Euler(50, -15, 0));
  camera->fieldOfView = 45;
  const Vector3 target{3, 0, 4};
  const Vector3 screen = camera->WorldToScreenPoint(target);
  const Ray ray = camera->ScreenPointToRay(Vector2(screen.x, screen.y));
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  const Vector3 toTarget = target - ray.origin;
  // With a unit direction the cross product's length is the target's distance from the ray's line.
  // The dot product then rules out a ray pointing away.
  EXPECT_NEAR(glm::length(glm::cross(toTarget, ray.direction)), 0.0f, 1e-3f);
  EXPECT_GT(glm::dot(toTarget, ray.direction), 0.0f);
  // The inverse needs the depth that WorldToScreenPoint left in z; x and y alone give just a ray.
  const Vector3 back = camera->ScreenToWorldPoint(screen);
  EXPECT_NEAR(glm::distance(back, target), 0.0f, 1e-3f);
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
  EXPECT_EQ(Camera::main(), camera);
  GameObject* tagged = world.CreateGameObject("Tagged");
  tagged->tag = "MainCamera";
  Camera* second = tagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), second);
  tagged->SetActive(false);
  // An inactive tagged camera no longer counts, and the untagged one is found again. With that one
  // disabled too, the answer is null.
  EXPECT_EQ(Camera::main(), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
