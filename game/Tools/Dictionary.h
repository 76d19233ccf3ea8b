#pragma once
// One record of the effect registry's template table: an effect name and its object template.
#include <string>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TemplateAsset.h"

namespace game {

struct Dictionary {
  std::string name;                               // the effect name callers use (exact, case-sensitive)
  engine::Template<engine::GameObject> template_;  // authored as "template"
  void VisitFields(engine::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("template", template_);
  }
};

}  // namespace game
