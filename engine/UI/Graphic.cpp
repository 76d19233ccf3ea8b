/*
 * Ties a drawable component to its object's rect and works out its final colour.
 */
#include "engine/UI/Graphic.h"

#include "engine/FieldVisitor.h"
#include "engine/UI/RectTransform.h"

namespace engine::ui {

void Graphic::Awake() {
  rect = RectTransform::Of(gameObject);
  if (!rect->graphic) rect->graphic = this;  // one graphic per object draws
}

void Graphic::OnDestroy() {
  // Only the graphic holding the slot clears it; destroying a second one on the object leaves the
  // first drawing.
  if (rect && rect->graphic == this) rect->graphic = nullptr;
}

Canvas* Graphic::canvas() const { return rect ? rect->canvas() : nullptr; }

Color Graphic::DrawnColor(float groupAlpha) const {
  return {color.r * tintValue.r, color.g * tintValue.g, color.b * tintValue.b,
          color.a * tintValue.a * opacityValue * groupAlpha};
}

void Graphic::VisitFields(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("raycastTarget", raycastTarget);
}

}  // namespace engine::ui
