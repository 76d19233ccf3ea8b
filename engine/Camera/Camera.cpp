/*
 * Builds view and projection matrices from the transform and lens fields, and converts points
 * between world and screen. RenderView computes everything anew on each call, so movement, lens
 * changes and window resizes show up in the next conversion. Positions and rays cross between
 * engine and render coordinates through RenderSpace. Enabled cameras are added to their world's
 * CameraSystem, which the main camera lookup asks.
 */
#include "engine/Camera/Camera.h"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/Application.h"
#include "engine/Camera/CameraSystem.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/Render/Projection.h"
#include "engine/Scene/RenderSpace.h"
#include "engine/World.h"

namespace engine {

static const bool registered = RegisterComponent<Camera>("Camera");

namespace {
render::Viewport ViewportOf(const Camera& camera) {
  return {0.0f, 0.0f, static_cast<float>(camera.pixelWidth()), static_cast<float>(camera.pixelHeight())};
}
}  // namespace

Camera* Camera::main() {
  World* world = World::CurrentOrNull();
  return world ? MainIn(*world) : nullptr;
}

Camera* Camera::MainIn(const World& world) {
  const CameraSystem* system = world.GetSystem<CameraSystem>();
  return system ? system->MainCamera() : nullptr;
}

// At least one pixel, so aspect() never divides by zero and the viewport is never empty.
int Camera::pixelWidth() const { return std::max(1, Screen::width()); }
int Camera::pixelHeight() const { return std::max(1, Screen::height()); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

render::CameraView Camera::RenderView() const {
  const Vector3 position = transform->position();
  render::CameraView view;
  view.view = RenderSpace::View(position, transform->rotation());
  // Bad lens data would make the projection singular: keep it drawable.
  const float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  // Keeps far beyond near even when the fields are swapped: near 0.3 and far 0.1 give a far plane
  // of 0.3003.
  const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  view.projection = glm::perspective(fov * math::kDeg2Rad, aspect(), nearPlane, farPlane);
  view.position = RenderSpace::Point(position);
  return view;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const render::ScreenPoint p = render::Projection::WorldToScreen(RenderSpace::Point(world), RenderView(), ViewportOf(*this));
  return {p.x, p.y, p.depth};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  const render::Ray r = render::Projection::ScreenToRay(screen, RenderView(), ViewportOf(*this));
  return Ray{RenderSpace::Point(r.origin), RenderSpace::Direction(r.direction)};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Ray ray = ScreenPointToRay(Vector2(screen.x, screen.y));
  // The ray starts on the near plane; depth counts from the camera along its forward.
  const Vector3 forward = transform->forward();
  const float along = glm::dot(ray.direction, forward);
  // A ray at right angles to forward, or pointing backward, cannot be scaled to a depth, so the
  // near-plane point is returned.
  if (along <= 1e-6f) return ray.origin;
  const float fromCamera = glm::dot(ray.origin - transform->position(), forward);
  // Converts the remaining depth into a length along the slanted ray. With screen.z 10, near 0.3
  // and along 0.8 that is 9.7 / 0.8 = 12.125.
  return ray.origin + ray.direction * ((screen.z - fromCamera) / along);
}

void Camera::VisitFields(FieldVisitor& v) {
  v.Field("fieldOfView", fieldOfView);
  v.Field("nearClipPlane", nearClipPlane);
  v.Field("farClipPlane", farClipPlane);
  v.Field("backgroundColor", backgroundColor);
}

void Camera::OnEnable() { CameraSystem::Of(*gameObject->world).Add(this); }

void Camera::OnDisable() {
  // Does nothing when the world has no CameraSystem.
  if (auto* s = gameObject->world->GetSystem<CameraSystem>()) s->Remove(this);
}

}  // namespace engine
