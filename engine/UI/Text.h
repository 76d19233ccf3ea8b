#pragma once
// A UI text label: UTF-8 text drawn in its rect with a font size (canvas units), colour and alignment.
// Lines break at '\n' and between words where the rect is too narrow; best fit picks the largest size in
// minSize..maxSize at which every line fits the rect. Drawing measures with the draw list's font.
#include <string>

#include "engine/UI/Graphic.h"

namespace engine::ui {

// Where the text sits in its rect.
enum class TextAnchor : int {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

class Text : public Graphic {
 public:
  std::string text;                              // UTF-8
  int fontSize = 14;                             // canvas units (reference pixels under a scaler)
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;                         // line advance in line heights
  bool bestFit = false;
  int minSize = 10;                              // best fit bounds, canvas units
  int maxSize = 40;

  Text();
  void SetText(std::string_view value) { text = std::string(value); }

  void Draw(UIDrawList& list, const GraphicDrawState& state) const override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine::ui
