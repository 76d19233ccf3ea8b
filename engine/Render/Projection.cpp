/*
 * Converts between world points and window pixels by running a camera's matrices forwards or
 * backwards. WorldToScreen goes through clip space and the perspective divide to the viewport;
 * ScreenToRay inverts the same steps, so the y flip and the viewport formula must stay matched in
 * both.
 */
#include "engine/Render/Projection.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

namespace engine::render {

ScreenPoint Projection::WorldToScreen(glm::vec3 point, const CameraView& camera, const Viewport& viewport) {
  const glm::vec4 viewPoint = camera.view * glm::vec4(point, 1.0f);
  glm::vec4 clip = camera.projection * viewPoint;
  // A point on the camera plane has no projection; keep it finite rather than dividing by zero.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : (clip.w < 0.0f ? -1e-12f : 1e-12f);
  const glm::vec2 ndc(clip.x / w, clip.y / w);
  ScreenPoint result;
  // NDC 0.5 on both axes in an 800x600 viewport at (0, 0) gives x = 0.75 * 800 = 600 and y = 0.25
  // * 600 = 150.
  result.x = viewport.x + (ndc.x * 0.5f + 0.5f) * viewport.width;
  result.y = viewport.y + (0.5f - ndc.y * 0.5f) * viewport.height;
  result.depth = -viewPoint.z;
  return result;
}

Ray Projection::ScreenToRay(glm::vec2 screen, const CameraView& camera, const Viewport& viewport) {
  // Without a usable viewport or projection the answer is the camera's own forward ray.
  Ray ray{camera.position, -glm::normalize(glm::vec3(glm::inverse(camera.view)[2]))};
  if (viewport.width <= 0.0f || viewport.height <= 0.0f) return ray;
  const float ndcX = (screen.x - viewport.x) / viewport.width * 2.0f - 1.0f;
  const float ndcY = 1.0f - (screen.y - viewport.y) / viewport.height * 2.0f;
  const glm::mat4 inverse = glm::inverse(camera.projection * camera.view);
  // NDC z is -1 on the near plane and 1 on the far one, so the two unprojected points span the
  // view ray.
  glm::vec4 nearPoint = inverse * glm::vec4(ndcX, ndcY, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(ndcX, ndcY, 1.0f, 1.0f);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  const glm::vec3 direction = glm::vec3(farPoint) - glm::vec3(nearPoint);
  const float length = glm::length(direction);
  // The negated test also catches NaN, which a singular matrix can produce.
  if (!(length > 0.0f) || !std::isfinite(length)) return ray;
  ray.origin = glm::vec3(nearPoint);
  ray.direction = direction / length;
  return ray;
}

}  // namespace engine::render
