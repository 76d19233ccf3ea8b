#pragma once
// Button tween helpers, meant to be bound to button events: a click punch and the grow / shrink of a
// button that becomes active or inactive. Each tweens the button's own transform.
#include "game/Utils/QBBehaviour.h"

namespace engine::ui {
class Button;
}

namespace game {

class UiTools : public QBBehaviour {
 public:
  static constexpr float kClickPunch = 0.2f;       // scale added at the peak of the punch
  static constexpr float kClickDuration = 0.3f;    // seconds
  static constexpr int kClickVibrato = 5;
  static constexpr float kActiveScale = 1.2f;
  static constexpr float kActiveDuration = 0.2f;   // seconds, both ways

  // Rewinds every tween of the button's transform (delays included), then punches its scale.
  void SetClickAnimation(engine::ui::Button* button);
  // Scales the button to 1.2 / back to 1.
  void SetActiveAnimation(engine::ui::Button* button);
  void SetUnactiveAnimation(engine::ui::Button* button);
};

}  // namespace game
