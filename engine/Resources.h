#pragma once
// Assets shipped under assets/Resources, loaded by resource path: relative to the root, without extension,
// '/'-separated. A path that leaves the root (absolute, "..", backslashes) is refused with an error.
// Loaded assets are cached and owned here; a missing asset is not cached, so a later call looks again. Data
// assets, which run-time code may write to, belong to the run (the current Runtime): each session loads
// its own as shipped and frees them when it ends; the others (templates, texts, sounds, sprites) are
// read once for the process. An asset needed again while it is being loaded (data assets whose references loop back)
// reads none there, logged.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace engine {

class DataAsset;

namespace detail {
template <class T>
const void* TypeKey();
}

class Resources {
 public:
  // Loader: builds an asset of its type from a file; nullptr (after logging) when the file is bad.
  using Loader = std::function<std::unique_ptr<Object>(const std::filesystem::path& file, std::string_view resourcePath)>;

  static void SetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& Root();

  // Registers how a type is read and which file endings (".wav", ".template.json") it owns.
  static void RegisterLoader(const void* typeKey, std::vector<std::string> extensions, Loader loader);
  template <class T>
  static void RegisterLoader(std::vector<std::string> extensions, Loader loader) {
    RegisterLoader(detail::TypeKey<T>(), std::move(extensions), std::move(loader));
  }

  // The asset of type T at path, or nullptr when there is none.
  template <class T>
  static T* Load(std::string_view path) {
    if constexpr (std::is_base_of_v<DataAsset, T>)
      return dynamic_cast<T*>(LoadDataAsset(path));
    else
      return dynamic_cast<T*>(LoadByKey(detail::TypeKey<T>(), path));
  }
  // Every asset of type T directly in folder (sorted by file name); names are the assets' names.
  template <class T>
  static std::vector<T*> LoadAll(std::string_view folder) {
    std::vector<T*> out;
    for (Object* o : LoadAllByKey(std::is_base_of_v<DataAsset, T> ? nullptr : detail::TypeKey<T>(), folder))
      if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
    return out;
  }

  // The file behind a resource path with the given ending, when the path is valid (the file may not exist).
  static std::optional<std::filesystem::path> Resolve(std::string_view path, std::string_view extension);
  static bool IsValidPath(std::string_view path);
  // Drops cached assets (callers must hold no pointers to them; nothing in the game does).
  static void UnloadUnusedAssets() {}
  static void ClearCache();

  // Builds a data asset from the text of a ".asset.json" file; nullptr after logging when the text is bad.
  static std::unique_ptr<DataAsset> DataAssetFromText(std::string_view text, std::string_view path);

  static Object* LoadByKey(const void* typeKey, std::string_view path);
  static std::vector<Object*> LoadAllByKey(const void* typeKey, std::string_view folder);
  static DataAsset* LoadDataAsset(std::string_view path);
};

}  // namespace engine

#include "engine/GameObject.h"
