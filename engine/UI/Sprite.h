#pragma once
// A picture for UI images, loaded through Resources from a PNG under assets/Resources
// (Resources::Load<Sprite>("Sprites/Flag")). The pixels stay in memory; the renderer makes a texture of
// them the first time the sprite is drawn with a window.
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Render/Image.h"

namespace engine::ui {

class Sprite final : public Object {
 public:
  std::string path;        // resource path it was loaded from
  render::Image image;     // RGBA8, top row first

  Vector2 size() const { return {static_cast<float>(image.width), static_cast<float>(image.height)}; }
};

}  // namespace engine::ui
