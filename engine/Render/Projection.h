#pragma once
// Conversions between world space and screen pixels for a camera. Screen space is the overlay's and the
// pointers': pixels, origin at the top left of the viewport's window, y down.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Render/CameraView.h"

namespace engine::render {

struct Viewport {
  float x = 0.0f;       // left edge, pixels
  float y = 0.0f;       // top edge, pixels (y down)
  float width = 0.0f;   // pixels
  float height = 0.0f;  // pixels
};

struct ScreenPoint {
  float x = 0.0f;      // pixels from the left
  float y = 0.0f;      // pixels from the top
  float depth = 0.0f;  // world units in front of the camera along its view axis; negative behind it
};

struct Ray {
  glm::vec3 origin{0.0f};     // on the near plane
  glm::vec3 direction{0.0f, 0.0f, -1.0f};  // unit length
};

class Projection {
 public:
  static ScreenPoint WorldToScreen(glm::vec3 point, const CameraView& camera, const Viewport& viewport);
  // Ray from the camera through a screen point (pixels, y down), for picking and pointer hits.
  static Ray ScreenToRay(glm::vec2 screen, const CameraView& camera, const Viewport& viewport);
};

}  // namespace engine::render
