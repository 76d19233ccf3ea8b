#include "engine/UI/GraphicTween.h"

#include "engine/Debug.h"
#include "engine/UI/Graphic.h"

namespace engine::ui {

Tween GraphicTween::Fade(Graphic* graphic, float alpha, float duration) {
  if (!graphic || !graphic->IsAlive()) {
    Debug::LogError("GraphicTween.Fade: no graphic to fade");
    return {};
  }
  // The tween checks its target before every call, so the raw pointer is never used after the graphic died.
  return Tween::Fade([graphic] { return graphic->color; }, [graphic](const Color& c) { graphic->color = c; }, alpha,
                     duration)
      .SetTarget(graphic);
}

}  // namespace engine::ui
