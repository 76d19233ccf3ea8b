/*
 * Moves one edge of a UI rectangle by rewriting a single component of its min or max offset and
 * passing the other through; a null rectangle is ignored.
 */
#include "game/Extensions/QbRectTransformExtensions.h"

namespace game {

using engine::ui::RectTransform;

void QbRectTransformExtensions::SetLeft(RectTransform* rect, float left) {
  if (rect) rect->SetOffsetMin({left, rect->offsetMin().y});
}

void QbRectTransformExtensions::SetRight(RectTransform* rect, float right) {
  // Negated because offsets grow rightwards: an inset of 10 is stored as -10.
  if (rect) rect->SetOffsetMax({-right, rect->offsetMax().y});
}

void QbRectTransformExtensions::SetTop(RectTransform* rect, float top) {
  if (rect) rect->SetOffsetMax({rect->offsetMax().x, -top});
}

void QbRectTransformExtensions::SetBottom(RectTransform* rect, float bottom) {
  if (rect) rect->SetOffsetMin({rect->offsetMin().x, bottom});
}

}  // namespace game
