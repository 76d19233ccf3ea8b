/*
 * Turns pointer events into a reading of two axes, kept in input, and moves the handle to match.
 * Start must have found the canvas and centred the rects before a drag can be read. A press binds
 * a pointer and a drag checks it, then both go to Drag, which computes the raw offset, lets the
 * virtual HandleInput limit it and places the handle from the result. Release and disabling clear
 * the reading and free the pointer.
 */
#include "game/Packages/Joystick/Joystick.h"

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIScreen.h"

namespace game {

using engine::Vector2;
using engine::Vector3;
using engine::ui::PointerEventData;
using engine::ui::RectTransform;

static const bool registered = engine::RegisterComponent<Joystick>("Joystick");

void Joystick::Start() {
  // Visited fields are written without the setters, so the signs are dropped here as well.
  handleRange = std::abs(handleRange);
  deadZone = std::abs(deadZone);
  baseRect = RectTransform::Find(gameObject);
  canvas = gameObject->GetComponentInParent<engine::ui::Canvas>();
  if (!canvas) engine::Debug::LogError("The Joystick is not placed inside a canvas", gameObject);
  // A centred pivot makes the background's position its centre, which Drag measures from.
  if (RectTransform* bg = background.Get()) bg->pivot = Vector2(0.5f);
  if (RectTransform* h = handle.Get()) {
    // With anchors and pivot in the middle, anchored position (0, 0) is the centre of the handle's
    // parent.
    h->anchorMin = h->anchorMax = h->pivot = Vector2(0.5f);
    h->SetAnchoredPosition(Vector2(0));
  }
}

void Joystick::OnDisable() {
  // Held while it goes: the pointer's release will not reach it, so it is released now.
  if (pointerId < 0) return;
  PointerEventData release;
  release.pointerId = pointerId;
  // The call is virtual, so a derived joystick's own release step runs too.
  OnPointerUp(release);
}

// A repeated press by the holding pointer is accepted; one by another pointer changes nothing.
bool Joystick::TakePointer(const PointerEventData& e) {
  if (pointerId >= 0 && pointerId != e.pointerId) return false;
  pointerId = e.pointerId;
  return true;
}

void Joystick::OnPointerDown(const PointerEventData& e) {
  if (TakePointer(e)) Drag(e);
}

void Joystick::OnDrag(const PointerEventData& e) {
  if (IsHeldBy(e)) Drag(e);
}

void Joystick::Drag(const PointerEventData& e) {
  engine::ui::Canvas* c = canvas.Get();
  RectTransform* bg = background.Get();
  if (!c || !bg) return;
  // Where the background's centre is on the screen: its world position is in UI screen pixels under a
  // screen-space canvas, and goes through the camera in world space.
  Vector2 centre(bg->transform->position());
  if (c->IsWorldSpace() && !engine::ui::UIScreen::Of(*gameObject->world).WorldToScreen(bg->transform->position(), centre))
    return;
  // The radius is in canvas units and the pointer in screen pixels, so scaleFactor converts
  // between them. For a 200 wide background at scale factor 2, the radius is 100 units or 200
  // pixels; a pointer 100 pixels to the right reads 0.5, and the handle moves 50 units at
  // handleRange 1.
  const Vector2 radius = bg->sizeDelta * 0.5f;
  const Vector2 scale = radius * c->scaleFactor();
  if (!(scale.x > 0 && scale.y > 0)) return;  // a background without a size reads nothing
  input = (e.position - centre) / scale;
  // Dropped before the length is taken, so movement along an ignored axis cannot get past the dead
  // zone.
  if (axisOptions == AxisOptions::Horizontal) input.y = 0;
  if (axisOptions == AxisOptions::Vertical) input.x = 0;
  const float magnitude = glm::length(input);
  HandleInput(magnitude, magnitude > 0 ? input / magnitude : Vector2(0), radius);
  if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(input * radius * handleRange);
}

// Readings between the dead zone and 1 are not rescaled: with a dead zone of 0.2 the reading jumps
// from 0 to just over 0.2.
void Joystick::HandleInput(float magnitude, Vector2 normalised, Vector2 /*radius*/) {
  if (magnitude <= deadZone)
    input = Vector2(0);
  else if (magnitude > 1)
    input = normalised;
}

void Joystick::OnPointerUp(const PointerEventData& e) {
  if (!IsHeldBy(e)) return;
  pointerId = -1;
  input = Vector2(0);
  if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(Vector2(0));
}

// With both axes on, the stick's direction decides whether an axis counts. The angle runs from 0
// (up) to 180 (down), the same for left and right, so the sign comes from value. An input of (0.3,
// 0.9) is about 18 degrees from up: horizontal gives 0 and vertical 1. At 45 degrees both give 1.
// With a single axis any non-zero value gives its sign.
float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
  if (value == 0) return value;
  const float sign = value > 0 ? 1.0f : -1.0f;
  if (axisOptions != AxisOptions::Both) return sign;
  const float angle = engine::math::Angle(Vector3(input, 0), Vector3(0, 1, 0));  // degrees from up
  if (snapAxis == AxisOptions::Horizontal) return angle < 22.5f || angle > 157.5f ? 0.0f : sign;
  return angle > 67.5f && angle < 112.5f ? 0.0f : sign;
}

Vector2 Joystick::ScreenPointToAnchoredPosition(Vector2 screenPosition) const {
  const RectTransform* base = baseRect.Get();
  const RectTransform* bg = background.Get();
  Vector2 local;
  if (!base || !bg || !base->ScreenPointToLocalPoint(screenPosition, local)) return Vector2(0);
  const Vector2 size = base->size();
  // Adding pivot * size measures the point from the rect's lower left corner, and subtracting
  // anchorMax * size measures it from the anchor. In a 400 x 200 rect with a centred pivot and
  // anchorMax (0, 0), the local point (0, 0) becomes (200, 100).
  return local - bg->anchorMax * size + base->pivot * size;
}

void Joystick::VisitFields(engine::FieldVisitor& v) {
  v.Field("handleRange", handleRange);
  v.Field("deadZone", deadZone);
  v.Field("axisOptions", axisOptions);
  v.Field("snapX", snapX);
  v.Field("snapY", snapY);
  v.Field("background", background);
  v.Field("handle", handle);
}

}  // namespace game
