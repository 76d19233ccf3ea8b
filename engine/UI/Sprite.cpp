/*
 * Registers a loader during static initialisation that turns a .png file into a Sprite holding its
 * decoded pixels, resource path and name.
 */
#include "engine/UI/Sprite.h"

#include "engine/Resources.h"

namespace engine::ui {

static const bool registered = [] {
  Resources::RegisterLoader<Sprite>(
      {".png"}, [](const std::filesystem::path& file, std::string_view path) -> std::unique_ptr<Object> {
        std::optional<render::Image> image = render::Image::Load(file.string());  // logs why it failed
        if (!image) return nullptr;
        auto sprite = std::make_unique<Sprite>();
        sprite->path = std::string(path);
        const size_t slash = path.rfind('/');
        // The name is what follows the last slash: "Sprites/Flag" gives "Flag", and a path without
        // a slash is used whole.
        sprite->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
        sprite->image = std::move(*image);
        return sprite;
      });
  return true;
}();

}  // namespace engine::ui
