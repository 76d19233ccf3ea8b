// Resource paths: a path that is accepted never leads outside the resources root, and loading by any path
// neither crashes nor reads outside it.
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "fuzz/FuzzTarget.h"

void fuzz::FuzzOne(std::span<const std::uint8_t> data) {
  namespace fs = std::filesystem;
  static const fs::path root = engine::Resources::Root().lexically_normal();
  const std::string_view path = AsText(data);
  if (std::optional<fs::path> file = engine::Resources::Resolve(path, ".json")) {
    const fs::path inside = file->lexically_normal().lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..") std::abort();  // escaped the root
  }
  engine::Resources::Load<engine::TextAsset>(path);
}
