#pragma once
// QBManager::OnGameFinished with a data object: the one part of the manager root that needs the JSON library.
#include <exception>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "fennick/QBManager.h"

namespace fennick {

template <class T>
void QBManager::OnGameFinished(bool levelComplete, const T& data) {
  Finish(levelComplete, [&data]() -> std::optional<std::string> {
    try {
      return nlohmann::json(data).dump();
    } catch (const std::exception&) {
      return std::nullopt;
    }
  });
}

}  // namespace fennick
