#pragma once
// Scale factor of the screen-space canvas on the same object. With ScaleWithScreenSize the canvas keeps the
// reference resolution's proportions: the factor is screen / reference by width (match 0), by height
// (match 1) or a blend between them on a logarithmic scale, like the usual "scale with screen size".
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

enum class ScaleMode : int {
  ConstantPixelSize = 0,    // the factor is scaleFactor
  ScaleWithScreenSize = 1,  // from the screen size and the reference resolution
};

enum class ScreenMatchMode : int {
  MatchWidthOrHeight = 0,  // blend by matchWidthOrHeight
  Expand = 1,              // the smaller factor: the whole reference area stays visible
  Shrink = 2,              // the larger factor: the reference area fills the screen
};

class CanvasScaler final : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1;                     // ConstantPixelSize
  Vector2 referenceResolution{1248, 2688};   // pixels
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;              // 0 width, 1 height; clamped to 0..1 when used

  // Screen pixels per canvas unit for a screen of the given size (pixels); 1 for a degenerate input.
  float ScaleFactorFor(Vector2 screenSize) const;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine::ui
