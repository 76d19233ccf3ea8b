/*
 * Tracks which pointer holds a widget and shows that state as a tint on its target graphic. A
 * press stores the pointer's id, and its release moves the id to releasedPointer, where a
 * following click can be matched against it. Each change to the press state or the interactable
 * flag made here ends in UpdateTint, which works the colour out afresh.
 */
#include "engine/UI/Selectable.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/RectTransform.h"

namespace engine::ui {

void ColorBlock::VisitFields(FieldVisitor& v) {
  v.Field("normalColor", normalColor);
  v.Field("pressedColor", pressedColor);
  v.Field("disabledColor", disabledColor);
  v.Field("colorMultiplier", colorMultiplier);
}

void Selectable::Awake() {
  RectTransform::Of(gameObject);
  // A graphic that was already assigned is kept.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { UpdateTint(); }

void Selectable::OnDisable() {
  // Forgets the holder, since otherwise a release that never arrives would leave the widget
  // blocked to further presses.
  pressPointer = releasedPointer = -1;
  UpdateTint();
}

void Selectable::SetInteractable(bool value) {
  interactableFlag = value;
  if (!value) pressPointer = releasedPointer = -1;
  UpdateTint();
}

bool Selectable::IsInteractable() const { return interactableFlag && CanvasGroup::AllowsInteraction(gameObject); }

void Selectable::OnPointerDown(const PointerEventData& e) {
  if (pressPointer >= 0) return;  // held by another pointer
  pressPointer = e.pointerId;
  releasedPointer = -1;
  UpdateTint();
}

void Selectable::OnPointerUp(const PointerEventData& e) {
  if (pressPointer != e.pointerId) return;
  pressPointer = -1;
  releasedPointer = e.pointerId;
  UpdateTint();
}

bool Selectable::IsClickFromHolder(const PointerEventData& e) const {
  // The id lasts until the next accepted press, a disable or SetInteractable(false). The first
  // test keeps -1, meaning none, from matching.
  return releasedPointer >= 0 && releasedPointer == e.pointerId;
}

void Selectable::UpdateTint() {
  Graphic* g = targetGraphic.Get();
  if (!g || transition != Transition::ColorTint) return;
  const bool enabledNow = IsActiveAndEnabled();
  // Disabled wins over pressed, and pressed shows only while the component is active and enabled.
  const Color& c = !IsInteractable() ? colors.disabledColor : (enabledNow && IsPressed()) ? colors.pressedColor
                                                                                          : colors.normalColor;
  const float m = colors.colorMultiplier;
  // The multiplier scales alpha as well as the colour channels.
  g->SetTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::VisitFields(FieldVisitor& v) {
  v.Field("interactable", interactableFlag);
  v.Field("transition", transition);
  v.Field("colors", colors);
  v.Field("targetGraphic", targetGraphic);
}

}  // namespace engine::ui
