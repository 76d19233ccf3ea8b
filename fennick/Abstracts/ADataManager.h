#pragma once
// The one road to persistent storage: typed values under versioned keys (key + "1") in the engine's
// key-value store. Bools are stored as integers 1 and 0 (true exactly when 1); objects as JSON text.
// Stored JSON that cannot be read (bad text, another shape, a number outside its type's range) is logged
// with its key and answered with the default.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/JsonRange.h"

namespace fennick {

class ADataManager {
 public:
  static int _version;      // 1
  static std::string _prefix;  // ""

  static std::string GetKey(std::string_view key);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  // Removes every entry of the store (whatever its suffix) when forceDeletion; otherwise nothing.
  static void DeleteAll(bool forceDeletion = false);
  static void ForceSave();
  // Values set between BeginBatch and the matching EndBatch are stored together, when EndBatch returns:
  // a process killed in between keeps all of them or none. For the values that one act changes together.
  static void BeginBatch();
  static void EndBatch();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  // 64-bit integers (times in seconds); stored as the store's integer.
  static int64_t GetLong(std::string_view key, int64_t defaultValue = 0);
  static void SetLong(std::string_view key, int64_t value);
  static bool GetBool(std::string_view key, bool defaultValue = false);
  static void SetBool(std::string_view key, bool value);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view value = "");
  static void SetString(std::string_view key, std::string_view value);

  // The stored JSON text (or the default text when absent) read into T.
  template <class T>
  static T GetObject(std::string_view key, std::string_view value = "{}") {
    std::string text = GetString(key, value);
    if (auto v = Parse<T>(text, key)) return *v;
    if (auto v = Parse<T>(std::string(value), key)) return *v;
    return T{};
  }
  template <class T>
  static void SetObject(std::string_view key, const T& value) {
    SetString(key, Serialize(nlohmann::json(value), key));
  }
  template <class T>
  static std::vector<T> GetArray(std::string_view key, std::string_view value = "[]") {
    return GetObject<std::vector<T>>(key, value);
  }
  template <class T>
  static void SetArray(std::string_view key, const std::vector<T>& value) {
    SetObject(key, value);
  }
  // A dictionary is stored as a list of {"Item1": key, "Item2": value} pairs in enumeration order.
  template <class K, class V>
  static std::map<K, V> GetDictionary(std::string_view key, std::string_view value = "[]") {
    std::map<K, V> out;
    nlohmann::json list = GetObject<nlohmann::json>(key, value);
    if (!list.is_array()) {
      engine::Debug::LogError("Stored value of '" + std::string(key) + "' is not a list of pairs; using the default");
      return out;
    }
    for (const auto& pair : list) {
      try {
        const nlohmann::json& item1 = pair.at("Item1");
        const nlohmann::json& item2 = pair.at("Item2");
        if (!engine::JsonRange::Fits<K>(item1) || !engine::JsonRange::Fits<V>(item2)) {
          engine::Debug::LogError("Stored value of '" + std::string(key) +
                                  "' holds a pair with a number outside the range of its type; skipped");
          continue;
        }
        out[item1.get<K>()] = item2.get<V>();
      } catch (const std::exception&) {
        engine::Debug::LogError("Stored value of '" + std::string(key) + "' holds a bad pair; skipped");
      }
    }
    return out;
  }
  template <class K, class V>
  static void SetDictionary(std::string_view key, const std::map<K, V>& value) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [k, v] : value) list.push_back({{"Item1", k}, {"Item2", v}});
    SetString(key, Serialize(list, key));
  }

 private:
  template <class T>
  static std::optional<T> Parse(const std::string& text, std::string_view key) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
      engine::Debug::LogError("Stored value of '" + std::string(key) + "' is not valid JSON; using the default");
      return std::nullopt;
    }
    if (!engine::JsonRange::Fits<T>(j)) {
      engine::Debug::LogError("Stored value of '" + std::string(key) +
                              "' holds a number outside the range of its type; using the default");
      return std::nullopt;
    }
    try {
      return j.get<T>();
    } catch (const std::exception& e) {
      engine::Debug::LogError("Stored value of '" + std::string(key) + "' does not fit its type (" + e.what() +
                              "); using the default");
      return std::nullopt;
    }
  }
  static std::string Serialize(const nlohmann::json& j, std::string_view key);
};

}  // namespace fennick
