#pragma once
// A text resource (".json" or ".txt").
#include <string>

#include "engine/Object.h"

namespace engine {

class TextAsset final : public Object {
 public:
  std::string text;
};

}  // namespace engine
