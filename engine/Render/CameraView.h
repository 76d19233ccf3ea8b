#pragma once
// What the renderer needs of the camera for one frame. Right-handed world, Y up; the camera looks down its
// local -Z (glm::lookAt / glm::perspective conventions).
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine::render {

struct CameraView {
  glm::mat4 view{1.0f};        // world to camera
  glm::mat4 projection{1.0f};  // camera to clip space (OpenGL, depth -1..1)
  glm::vec3 position{0.0f};    // world position of the camera, used to sort transparent items
};

}  // namespace engine::render
