#pragma once
// One mesh to draw this frame: what a scene system turns each visible renderer component into.
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/Render/MeshKind.h"
#include "engine/Render/TextureId.h"

namespace engine::render {

struct DrawItem {
  MeshKind mesh = MeshKind::Cube;
  glm::mat4 model{1.0f};          // object to world
  glm::vec4 color{1.0f};          // linear RGBA multiplied with the texture; alpha used only when transparent
  TextureId texture;              // none: plain colour
  bool transparent = false;       // blended after the opaque items, back to front, without depth writes
};

}  // namespace engine::render
