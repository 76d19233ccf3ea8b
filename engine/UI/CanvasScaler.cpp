/*
 * Turns a screen size into a canvas scale factor, either fixed or from the width and height ratios
 * to the reference resolution.
 */
#include "engine/UI/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"

namespace engine::ui {

static const bool registered = RegisterComponent<CanvasScaler>("CanvasScaler");

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  // Written as a negated test so that NaN also yields 1; past it both ratios are positive, as log2
  // below needs.
  if (!(screen.x > 0 && screen.y > 0 && referenceResolution.x > 0 && referenceResolution.y > 0)) return 1;
  const float byWidth = screen.x / referenceResolution.x, byHeight = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
      return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      // Blending the logarithms keeps a 2x wider and a 2x taller screen symmetric around match 0.5.
      const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      // With reference 1248x2688, screen 2496x2688 and match 0.5, the ratios 2 and 1 have
      // logarithms 1 and 0, which blend to 0.5, giving a factor of about 1.41.
      return std::exp2(std::lerp(std::log2(byWidth), std::log2(byHeight), match));
    }
  }
}

void CanvasScaler::VisitFields(FieldVisitor& v) {
  v.Field("uiScaleMode", uiScaleMode);
  v.Field("scaleFactor", scaleFactor);
  v.Field("referenceResolution", referenceResolution);
  v.Field("screenMatchMode", screenMatchMode);
  v.Field("matchWidthOrHeight", matchWidthOrHeight);
}

}  // namespace engine::ui
