#pragma once
// One record of the effect registry's sprite table: a name and a sprite.
#include <string>

#include "engine/FieldVisitor.h"

namespace game {

struct SpriteDictionary {
  std::string name;
  std::string sprite;  // resource path of the picture, as UI images name it
  void VisitFields(engine::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("sprite", sprite);
  }
};

}  // namespace game
