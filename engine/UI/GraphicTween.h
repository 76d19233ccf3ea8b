#pragma once
// Tweens of UI graphics (images, texts): their colour's alpha. The graphic is the tween's target, so
// Tween::Complete(graphic) and Tween::Kill(graphic) find it, and it dies silently with the graphic.
#include "engine/Tween/Tween.h"

namespace engine::ui {

class Graphic;

class GraphicTween {
 public:
  // The alpha of graphic's colour to alpha over duration seconds; red, green and blue are left as they are.
  static Tween Fade(Graphic* graphic, float alpha, float duration);
};

}  // namespace engine::ui
