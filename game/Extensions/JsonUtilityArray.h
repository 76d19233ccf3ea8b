#pragma once
// A bare JSON array to and from a list of values or plain records (types with nlohmann's to_json and
// from_json). The text is parsed as an array itself, never pasted into other text.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Debug.h"

namespace game {

class JsonUtilityArray {
 public:
  // The elements of a JSON array; empty, logged, when str is not an array or an element does not fit T.
  template <class T>
  static std::vector<T> FromJson(std::string_view str) {
    const nlohmann::json j = nlohmann::json::parse(str, nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
      engine::Debug::LogError("JsonUtilityArray.FromJson: the text is not a JSON array; no elements read");
      return {};
    }
    try {
      return j.get<std::vector<T>>();
    } catch (const nlohmann::json::exception& e) {
      engine::Debug::LogError(std::string("JsonUtilityArray.FromJson: an element does not fit its type (") + e.what() +
                              "); no elements read");
      return {};
    }
  }
  // The array's text, compact: [1,2,3]. Invalid UTF-8 in texts is replaced, never thrown.
  template <class T>
  static std::string ToJson(const std::vector<T>& data) {
    return nlohmann::json(data).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
};

}  // namespace game
