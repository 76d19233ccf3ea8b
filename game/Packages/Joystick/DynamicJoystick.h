#pragma once
// A joystick that appears where the finger lands: the background is hidden until a press, moves to the
// press point, and trails the finger once it pulls more than moveThreshold radii away. isActive is true from
// the press of the holding pointer until its release.
#include "game/Packages/Joystick/Joystick.h"

namespace game {

class DynamicJoystick : public Joystick {
 public:
  bool isActive = false;

  // Radii the finger may pull before the background follows (stored as its absolute value).
  float MoveThreshold() const { return moveThreshold; }
  void SetMoveThreshold(float value) { moveThreshold = std::abs(value); }

  void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(const engine::ui::PointerEventData& eventData) override;

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;
  void HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius) override;

 private:
  void ShowBackground(bool shown);

  float moveThreshold = 1;
};

}  // namespace game
