#pragma once
// The real camera: what the window shows. Usually one, moved by a CameraBrain on the same object.
// Screen space is the pointers' and the overlay's: pixels of Screen::width x Screen::height, origin at the
// top left, y down. Depth is the distance in front of the camera along its forward (negative behind it).
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ray.h"
#include "engine/Render/CameraView.h"

namespace engine {

class World;

class Camera final : public Component {
 public:
  float fieldOfView = 60.0f;    // vertical, degrees
  float nearClipPlane = 0.3f;   // metres
  float farClipPlane = 1000.0f; // metres
  Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);  // what the frame is cleared to

  // The current world's main camera: the first active camera tagged "MainCamera", else the first active one;
  // nullptr when there is none.
  static Camera* main();
  static Camera* MainIn(const World& world);

  int pixelWidth() const;   // Screen::width
  int pixelHeight() const;  // Screen::height
  float aspect() const;     // width / height

  // (x, y): pixels from the top left; z: depth in metres. Behind the camera (z < 0) x and y mean nothing.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // Ray from the near plane through a screen point (pixels, y down), in world space.
  Ray ScreenPointToRay(const Vector2& screen) const;
  // The world point at screen (x, y) and depth z.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;

  // View and projection in the renderer's convention (see RenderSpace).
  render::CameraView RenderView() const;

  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
