#pragma once
// A picture for UI images, loaded through Resources from a PNG under assets/Resources
// (Resources::Load<Sprite>("Sprites/Flag")). The pixels stay in memory; the renderer makes a texture of
// them the first time the sprite is drawn with a window. Sprite::Create makes one over an area of a texture.
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Render/Image.h"
#include "engine/UI/RectTransform.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

class Sprite final : public Object {
 public:
  std::string path;        // resource path it was loaded from
  render::Image image;     // RGBA8, top row first

  // Made by Create: the texture it shows part of, that area (texture pixels, from the bottom left) and the
  // pivot (fractions of the area). A sprite loaded from a file has no texture and covers its whole picture.
  std::shared_ptr<const Texture2D> texture;
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};

  Vector2 size() const { return {static_cast<float>(image.width), static_cast<float>(image.height)}; }

  // A sprite over an area of the texture's device pixels (the area is cut to the texture). Its picture is
  // taken from the texture now.
  static std::unique_ptr<Sprite> Create(std::shared_ptr<const Texture2D> texture, const Rect& area,
                                        Vector2 pivot = {0.5f, 0.5f});
};

}  // namespace engine::ui
