#pragma once
// The field is edited through a picker of the object tags (or the default tag field when asked).
#include "engine/FieldAttribute.h"

namespace fennick {

class QbTagSelectorAttribute final : public engine::FieldAttribute {
 public:
  bool UseDefaultTagFieldDrawer = false;
};

}  // namespace fennick
