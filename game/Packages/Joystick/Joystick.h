#pragma once
// An on-screen joystick inside a canvas: a background and its handle (child rects). A press or a drag reads
// the pointer's offset from the background's centre in background radii: at or below deadZone it reads
// (0, 0), beyond the unit circle it is cut to length 1, and axisOptions may drop an axis. The handle is put at
// the reading × radius × handleRange; a release reads (0, 0) and centres the handle.
//
// The joystick follows the pointer that pressed it: while held, other pointers' presses, drags and releases
// are ignored, so a second finger neither moves nor stops it. Disabling it while held releases it.
// Derived joysticks override the first-frame step (Start), the press and release handlers and HandleInput;
// the drag handler is fixed.
#include <cmath>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/UI/EventInterfaces.h"
#include "engine/UI/PointerEventData.h"
#include "game/Packages/Joystick/AxisOptions.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace game {

class Joystick : public engine::Behaviour,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IDragHandler,
                 public engine::ui::IPointerUpHandler {
 public:
  AxisOptions axisOptions = AxisOptions::Both;
  bool snapX = false;  // the horizontal reading snaps to -1, 0 or 1
  bool snapY = false;  // the vertical reading snaps to -1, 0 or 1
  engine::Ref<engine::ui::RectTransform> background;
  engine::Ref<engine::ui::RectTransform> handle;

  // The reading, each axis snapped when its flag is set.
  float Horizontal() const { return snapX ? SnapFloat(input.x, AxisOptions::Horizontal) : input.x; }
  float Vertical() const { return snapY ? SnapFloat(input.y, AxisOptions::Vertical) : input.y; }
  engine::Vector2 Direction() const { return {Horizontal(), Vertical()}; }

  // Handle travel in background radii (stored as its absolute value).
  float HandleRange() const { return handleRange; }
  void SetHandleRange(float value) { handleRange = std::abs(value); }
  // Readings at or below it count as none (stored as its absolute value).
  float DeadZone() const { return deadZone; }
  void SetDeadZone(float value) { deadZone = std::abs(value); }
  // The pointer holding the joystick, -1 while it is free.
  int pressingPointer() const { return pointerId; }

  // Takes the pointer, then reads it as a drag.
  void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
  void OnDrag(const engine::ui::PointerEventData& eventData) final;
  // Reads (0, 0) with the handle centred and frees the joystick.
  void OnPointerUp(const engine::ui::PointerEventData& eventData) override;

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  // Absolute handleRange and deadZone; finds its rect and canvas (logs "The Joystick is not placed inside a
  // canvas" without one); centres the background's pivot and the handle.
  void Start() override;
  void OnDisable() override;
  // Turns the raw reading (magnitude, its direction, the background's radius in canvas units) into input.
  virtual void HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius);
  // A UI screen point as the background's anchored position inside this joystick's rect; (0, 0) when the
  // point cannot be converted.
  engine::Vector2 ScreenPointToAnchoredPosition(engine::Vector2 screenPosition) const;
  // Binds eventData's pointer when the joystick is free; false when another pointer holds it.
  bool TakePointer(const engine::ui::PointerEventData& eventData);
  bool IsHeldBy(const engine::ui::PointerEventData& eventData) const { return pointerId == eventData.pointerId; }

  float handleRange = 1;
  float deadZone = 0;
  engine::Ref<engine::ui::RectTransform> baseRect;
  engine::Ref<engine::ui::Canvas> canvas;
  engine::Vector2 input{0};

 private:
  void Drag(const engine::ui::PointerEventData& eventData);
  float SnapFloat(float value, AxisOptions snapAxis) const;

  int pointerId = -1;
};

}  // namespace game
