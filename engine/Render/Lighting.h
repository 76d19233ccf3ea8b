#pragma once
// One directional light plus ambient, in linear RGB.
#include <glm/vec3.hpp>

namespace engine::render {

struct Lighting {
  glm::vec3 direction{-0.3f, -1.0f, -0.5f};  // world direction the light travels (need not be normalised)
  glm::vec3 color{1.0f};                     // intensity of the directional light
  glm::vec3 ambient{0.3f};                   // added to every surface regardless of orientation
};

}  // namespace engine::render
