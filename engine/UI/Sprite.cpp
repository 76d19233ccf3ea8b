/*
 * Sprites come into being here in two ways. A loader registered with Resources during static
 * initialisation decodes a .png file, and Create copies an area out of a texture's pixels. Either
 * way the sprite ends up holding its own image; only Create also records a texture, an area and a
 * chosen pivot.
 */
#include "engine/UI/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/Resources.h"
#include "engine/Scene/Texture2D.h"

namespace engine::ui {

static const bool registered = [] {
  Resources::RegisterLoader<Sprite>(
      {".png"}, [](const std::filesystem::path& file, std::string_view path) -> std::unique_ptr<Object> {
        std::optional<render::Image> image = render::Image::Load(file.string());  // logs why it failed
        if (!image) return nullptr;
        auto sprite = std::make_unique<Sprite>();
        sprite->path = std::string(path);
        const size_t slash = path.rfind('/');
        sprite->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
        sprite->image = std::move(*image);
        return sprite;
      });
  return true;
}();

std::unique_ptr<Sprite> Sprite::Create(std::shared_ptr<const Texture2D> texture, const Rect& area, Vector2 pivot) {
  auto sprite = std::make_unique<Sprite>();
  sprite->pivot = pivot;
  if (!texture) return sprite;
  const render::Image& from = texture->DeviceImage();
  // The area grows outwards to whole pixels: x 1.5 with width 2 gives x0 = 1 and x1 = ceil(3.5) =
  // 4, three columns. Clamping the far edge to at least x0 keeps the size from going negative when
  // the area lies outside the texture; it becomes 0.
  const int x0 = std::clamp(static_cast<int>(std::floor(area.x)), 0, from.width);
  const int y0 = std::clamp(static_cast<int>(std::floor(area.y)), 0, from.height);
  const int x1 = std::clamp(static_cast<int>(std::ceil(area.xMax())), x0, from.width);
  const int y1 = std::clamp(static_cast<int>(std::ceil(area.yMax())), y0, from.height);
  sprite->name = texture->name;
  sprite->rect = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                  static_cast<float>(y1 - y0)};
  sprite->image = render::Image(x1 - x0, y1 - y0);
  // The picture runs top row first; the area's rows count from the texture's bottom.
  for (int y = 0; y < y1 - y0; ++y)
    for (int x = 0; x < x1 - x0; ++x)
      sprite->image.Set(x, y1 - y0 - 1 - y, from.At(x0 + x, from.height - 1 - (y0 + y)));
  sprite->texture = std::move(texture);
  return sprite;
}

}  // namespace engine::ui
