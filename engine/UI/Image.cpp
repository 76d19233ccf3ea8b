#include "engine/UI/Image.h"

#include <filesystem>

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/Resources.h"

namespace engine::ui {

static const bool registered = RegisterComponent<Image>("Image");

bool Image::SpriteExists(std::string_view path) {
  if (path.empty()) return false;
  std::optional<std::filesystem::path> file = Resources::Resolve(path, ".png");
  std::error_code ec;
  return file && std::filesystem::is_regular_file(*file, ec);
}

void Image::VisitFields(FieldVisitor& v) {
  v.Field("sprite", sprite);
  v.Field("color", color);
}

}  // namespace engine::ui
