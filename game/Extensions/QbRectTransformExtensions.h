#pragma once
// Edges of UI rectangles as distances from their anchors (canvas units).
#include "engine/UI/RectTransform.h"

namespace game {

class QbRectTransformExtensions {
 public:
  static void SetLeft(engine::ui::RectTransform* rect, float left);      // lower-left offset x := left
  static void SetRight(engine::ui::RectTransform* rect, float right);    // upper-right offset x := -right
  static void SetTop(engine::ui::RectTransform* rect, float top);        // upper-right offset y := -top
  static void SetBottom(engine::ui::RectTransform* rect, float bottom);  // lower-left offset y := bottom
};

}  // namespace game
