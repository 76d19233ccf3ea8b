#pragma once
// Loads shipped resources by path: one asset, a folder as a name-to-asset table, a numbered series, or a
// JSON text; owns the switchable resource-loading log "[Fennick - Ressource Loader] ".
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"

namespace fennick {

namespace detail {
std::string ShortTypeName(const char* mangled);
}

class AResourcesManager {
 public:
  template <class T>
  static T* Load(std::string_view path) {
    return engine::Resources::Load<T>(path);
  }

  // Every T in the folder by asset name; a later asset of the same name replaces an earlier one.
  template <class T>
  static std::map<std::string, T*> LoadDictionary(std::string_view path) {
    std::map<std::string, T*> table;
    for (T* asset : engine::Resources::LoadAll<T>(path)) table[asset->name] = asset;
    DebugLog(CountLine(path, table.size(), detail::ShortTypeName(typeid(T).name())));
    return table;
  }

  // path + "0", path + "1", ... from startIndex up to the first missing index.
  template <class T>
  static std::vector<T*> LoadIterator(std::string_view path, int startIndex = 0) {
    std::vector<T*> list;
    for (int i = startIndex;; ++i) {
      T* asset = engine::Resources::Load<T>(std::string(path) + std::to_string(i));
      if (!asset) break;
      list.push_back(asset);
    }
    DebugLog(CountLine(path, list.size(), detail::ShortTypeName(typeid(T).name())));
    return list;
  }

  // The text resource at file read into T by field names; the default T when missing or unreadable.
  template <class T>
  static T LoadJson(std::string_view file) {
    engine::TextAsset* text = engine::Resources::Load<engine::TextAsset>(file);
    if (!text) {
      DebugLog("[JSON]: " + std::string(file) + " not found !");
      return T{};
    }
    nlohmann::json j = nlohmann::json::parse(text->text, nullptr, false);
    if (j.is_discarded()) {
      engine::Debug::LogError("[JSON]: " + std::string(file) + " is not valid JSON");
      return T{};
    }
    try {
      return j.get<T>();
    } catch (const std::exception& e) {
      engine::Debug::LogError("[JSON]: " + std::string(file) + " does not fit its type: " + e.what());
      return T{};
    }
  }

  template <class T>
  static void DebugCheckNbResources(std::string_view /*path*/, int /*nb*/) {}
  static void UnloadUnusedAssets() { engine::Resources::UnloadUnusedAssets(); }
  // Writes "[Fennick - Ressource Loader] " + message when the resource-loading log is switched on.
  static void DebugLog(const std::string& message);

 private:
  static std::string CountLine(std::string_view path, size_t n, const std::string& typeName) {
    return "[" + std::string(path) + "] : " + std::to_string(n) + " " + typeName + " load !";
  }
};

}  // namespace fennick
