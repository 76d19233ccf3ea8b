/*
 * Checks that WorldToScreen and ScreenToRay agree with each other and with a y-down pixel grid.
 * Both take the same camera and viewport, so a pixel turned into a ray and projected back must
 * land on itself.
 */
#include <gtest/gtest.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "engine/Render/Projection.h"

using namespace engine::render;

namespace {

// The eye must not be straight above or below the target, or the fixed up vector would be parallel
// to the view and lookAt would break down.
CameraView LookingFrom(glm::vec3 eye, glm::vec3 target) {
  CameraView camera;
  camera.position = eye;
  camera.view = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
  camera.projection = glm::perspective(glm::radians(60.0f), 540.0f / 1170.0f, 0.3f, 1000.0f);
  return camera;
}

}  // namespace

TEST(RenderProjection, PointsOnTheViewAxisHitTheCentreAndDepthGrowsWithDistance) {
  const glm::vec3 eye(2, 5, 8), target(0, 1, 0);
  const CameraView camera = LookingFrom(eye, target);
  const Viewport viewport{0, 0, 540, 1170};
  const glm::vec3 forward = glm::normalize(target - eye);
  float lastDepth = 0.0f;
  for (float distance : {0.5f, 2.0f, 10.0f, 100.0f}) {
    const ScreenPoint p = Projection::WorldToScreen(eye + forward * distance, camera, viewport);
    EXPECT_NEAR(p.x, 270.0f, 0.01f);
    EXPECT_NEAR(p.y, 585.0f, 0.01f);
    // Depth is the distance along the view axis in world units, not a value from 0 to 1.
    EXPECT_NEAR(p.depth, distance, 1e-3f);
    EXPECT_GT(p.depth, lastDepth);
    lastDepth = p.depth;
  }
  EXPECT_LT(Projection::WorldToScreen(eye - forward, camera, viewport).depth, 0.0f) << "behind the camera";
}

TEST(RenderProjection, ScreenIsYDownAndRaysGoBackThroughTheirPixels) {
  const CameraView camera = LookingFrom({0, 0, 10}, {0, 0, 0});
  const Viewport viewport{0, 0, 540, 1170};
  const ScreenPoint up = Projection::WorldToScreen({0, 1, 0}, camera, viewport);
  const ScreenPoint right = Projection::WorldToScreen({1, 0, 0}, camera, viewport);
  // A point above the axis gets a smaller y than the centre row 585.
  EXPECT_LT(up.y, 585.0f);
  EXPECT_GT(right.x, 270.0f);

  for (glm::vec2 pixel : {glm::vec2(270, 585), glm::vec2(10, 20), glm::vec2(500, 1100)}) {
    const Ray ray = Projection::ScreenToRay(pixel, camera, viewport);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // Any positive distance along the ray would do, since the whole ray projects to one pixel.
    const ScreenPoint back = Projection::WorldToScreen(ray.origin + ray.direction * 25.0f, camera, viewport);
    EXPECT_NEAR(back.x, pixel.x, 0.05f);
    EXPECT_NEAR(back.y, pixel.y, 0.05f);
  }
}
