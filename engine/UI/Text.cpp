#include "engine/UI/Text.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"

namespace engine::ui {

static const bool registered = RegisterComponent<Text>("Text");

void Text::VisitFields(FieldVisitor& v) {
  v.Field("text", text);
  v.Field("fontSize", fontSize);
  v.Field("color", color);
  v.Field("alignment", alignment);
}

}  // namespace engine::ui
