#pragma once
// A UI text label: one string drawn with a font size, colour and alignment in its rect.
// Only the data so far; layout and drawing come with the UI toolkit.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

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

class Text : public Component {
 public:
  std::string text;                              // UTF-8
  int fontSize = 14;                             // pixels of the reference resolution
  Color color{0.196f, 0.196f, 0.196f, 1.0f};     // dark grey
  TextAnchor alignment = TextAnchor::UpperLeft;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine::ui
