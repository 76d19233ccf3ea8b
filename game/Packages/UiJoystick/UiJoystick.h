#pragma once
// A screen-wide pan joystick: where a drag begins the base (iBg) appears, the knob (iPoint) follows the
// finger up to GetMaxDistance() from the base, and onMove reports the finger's offset from the base in units
// of MAX_DISTANCE at the reference screen height. Unless isStatic, the base trails the finger at that
// distance, so the offset's length stays at most 1.
//
// The pan recogniser (made at creation, start threshold 0, added to the world's GestureHost) watches the whole
// screen in UI screen pixels, the world space of screen-overlay canvases. While the widget's object is not
// active in the hierarchy its pan is ignored; ENDED is reported only for a drag that was running. The
// recogniser leaves the host when the widget is destroyed.
#include <memory>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/UI/PanGestureRecognizer.h"
#include "game/Utils/QBBehaviour.h"

namespace engine::ui {
class Image;
}

namespace game {

class UiJoystick : public QBBehaviour {
 public:
  enum class e_Action { BEGAN = 0, EXECUTING = 1, ENDED = 2 };
  using OnMove = engine::Event<engine::Vector2, e_Action>;

  static constexpr float MAX_DISTANCE = 200;  // knob travel in pixels at the reference screen height (2688)

  bool isStatic = false;                  // the base stays where the drag began
  engine::Ref<engine::ui::Image> iBg;     // the base; hidden whenever no drag runs
  engine::Ref<engine::ui::Image> iPoint;  // the knob
  std::unique_ptr<engine::ui::PanGestureRecognizer> pan;
  OnMove onMove;    // on every drag update: offset, action
  OnMove onMoveV3;  // never raised

  // MAX_DISTANCE at this screen's height, screen pixels.
  float GetMaxDistance() const;
  // Shows or hides the base, lays out base and knob, then raises onMove.
  void UpdateUI(e_Action action);
  bool IsPanning() const { return _isPan; }

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnPan(engine::ui::PanGestureRecognizer& gesture);

  bool _isPan = false;
  engine::Vector2 _startPos{0};  // the base, UI screen pixels
  engine::Vector2 _pos{0};       // the finger, UI screen pixels
};

}  // namespace game
