/*
 * Draws a UI label: the rect's window corners become an upright box, the font size is settled in
 * pixels, and TextLayout breaks the lines and places them in that box.
 */
#include "engine/UI/Text.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/UI/TextLayout.h"
#include "engine/UI/UIDrawList.h"

namespace engine::ui {

static const bool registered = RegisterComponent<Text>("Text");

Text::Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }  // dark grey

void Text::Draw(UIDrawList& list, const GraphicDrawState& state) const {
  const Color c = DrawnColor(state.alpha);
  if (text.empty() || !(c.a > 0)) return;
  // The box encloses all four corners, so a rotated rect still gets level text.
  glm::vec2 lo = state.corners[0], hi = state.corners[0];
  for (const glm::vec2& p : state.corners) lo = glm::min(lo, p), hi = glm::max(hi, p);
  const glm::vec2 box = hi - lo;
  const float ppu = state.pixelsPerUnit;
  const int units = bestFit ? TextLayout::BestFitSize(text, minSize, maxSize, ppu, box, lineSpacing, list) : fontSize;
  const float px = units * ppu;
  if (!(px > 0)) return;
  // The anchor splits into column a % 3 and row a / 3: MiddleRight is 5, so column 2, row 1. The
  // clamp keeps values outside the enum within 0..8.
  const int a = std::clamp(static_cast<int>(alignment), 0, 8);
  TextLayout::Draw(list, TextLayout::Lines(text, px, box.x, list), px, lineSpacing, lo, hi, a % 3, a / 3, c.ToVec4());
}

void Text::VisitFields(FieldVisitor& v) {
  v.Field("text", text);
  v.Field("fontSize", fontSize);
  Graphic::VisitFields(v);
  v.Field("alignment", alignment);
  v.Field("lineSpacing", lineSpacing);
  v.Field("bestFit", bestFit);
  v.Field("minSize", minSize);
  v.Field("maxSize", maxSize);
}

}  // namespace engine::ui
