#pragma once
// A UI picture: a sprite by resource path (a PNG under Resources), tinted by its colour, drawn over its
// rect. "" draws the colour alone. Filled images draw part of the picture for progress bars and gauges:
// fillAmount 0..1 of the width or height from fillOrigin, or of a full turn around the centre.
#include <string>
#include <string_view>

#include "engine/UI/Graphic.h"

namespace engine::ui {

class Sprite;

enum class ImageType : int {
  Simple = 0,  // the whole picture over the rect
  Filled = 3,  // part of it, by fillMethod and fillAmount
};

enum class FillMethod : int {
  Horizontal = 0,  // fillOrigin 0 left, 1 right
  Vertical = 1,    // fillOrigin 0 bottom, 1 top
  Radial360 = 4,   // fillOrigin 0 bottom, 1 right, 2 top, 3 left; clockwise or not
};

class Image : public Graphic {
 public:
  std::string sprite;  // resource path of the picture (a PNG under Resources); "" draws the colour alone
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;  // 0..1
  bool fillClockwise = true;
  bool preserveAspect = false;  // shrink the drawn picture to its own proportions, centred in the rect

  // The loaded sprite, nullptr for none; a path without a picture is logged once.
  const Sprite* GetSprite() const;
  void SetSprite(std::string_view path) { sprite = std::string(path); }
  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  // Sets the rect's size to the sprite's size in pixels (nothing without a sprite).
  void SetNativeSize();

  // Whether a picture exists at the resource path (PNG files); false, logged, for a path that leaves the root.
  static bool SpriteExists(std::string_view path);

  void Draw(UIDrawList& list, const GraphicDrawState& state) const override;
  void VisitFields(FieldVisitor& v) override;

 private:
  mutable std::string failedPath;  // last sprite path without a picture, so it is looked up and logged once
};

}  // namespace engine::ui
