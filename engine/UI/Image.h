#pragma once
// A UI image: a picture by resource path, tinted by a colour.
// Only the data so far; layout and drawing come with the UI toolkit.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class Image : public Component {
 public:
  std::string sprite;              // resource path of the picture (a PNG under Resources); "" draws the colour alone
  Color color = Color::White();    // multiplies the picture

  // Whether a picture exists at the resource path (PNG files); false, logged, for a path that leaves the root.
  static bool SpriteExists(std::string_view path);

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine::ui
