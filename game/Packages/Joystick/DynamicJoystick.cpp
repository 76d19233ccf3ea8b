/*
 * Moves and hides the background around the base joystick's handling of a pointer. Each override
 * first settles whether the pointer holds the stick, so a second finger cannot move or hide the
 * background.
 */
#include "game/Packages/Joystick/DynamicJoystick.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/UI/RectTransform.h"

namespace game {

using engine::Vector2;
using engine::ui::PointerEventData;
using engine::ui::RectTransform;

static const bool registered = engine::RegisterComponent<DynamicJoystick>("DynamicJoystick");

void DynamicJoystick::ShowBackground(bool shown) {
  if (RectTransform* bg = background.Get()) bg->gameObject->SetActive(shown);
}

void DynamicJoystick::Start() {
  moveThreshold = std::abs(moveThreshold);
  Joystick::Start();
  ShowBackground(false);
}

void DynamicJoystick::OnPointerDown(const PointerEventData& e) {
  if (!TakePointer(e)) return;
  // Placed before the base handler runs, because that one measures the finger from the
  // background's centre.
  if (RectTransform* bg = background.Get()) bg->SetAnchoredPosition(ScreenPointToAnchoredPosition(e.position));
  ShowBackground(true);
  Joystick::OnPointerDown(e);
  isActive = true;
}

void DynamicJoystick::HandleInput(float magnitude, Vector2 normalised, Vector2 radius) {
  // Only the excess moves the background: with threshold 1, a pull of 1.5 radii and a radius of 50
  // shift it 25 units towards the finger. The reading of this event still comes from the old
  // centre.
  if (magnitude > moveThreshold)
    if (RectTransform* bg = background.Get())
      bg->SetAnchoredPosition(bg->anchoredPosition() + normalised * (magnitude - moveThreshold) * radius);
  Joystick::HandleInput(magnitude, normalised, radius);
}

void DynamicJoystick::OnPointerUp(const PointerEventData& e) {
  if (!IsHeldBy(e)) return;
  ShowBackground(false);
  Joystick::OnPointerUp(e);
  isActive = false;
}

void DynamicJoystick::VisitFields(engine::FieldVisitor& v) {
  Joystick::VisitFields(v);
  v.Field("moveThreshold", moveThreshold);
}

}  // namespace game
