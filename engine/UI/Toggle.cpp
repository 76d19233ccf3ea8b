/*
 * Holds an on/off state that code and clicks change through Set, which updates the check mark and
 * then notifies listeners if asked. VisitFields exposes the state directly, past Set, so Start
 * applies the check mark once.
 */
#include "engine/UI/Toggle.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/UI/Graphic.h"

namespace engine::ui {

static const bool registered = RegisterComponent<Toggle>("Toggle");

void Toggle::Start() { PlayEffect(); }

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
  // Stopping on an equal value also ends the recursion when a listener sets the same state again.
  if (on == value) return;
  on = value;
  PlayEffect();
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::PlayEffect() {
  if (Graphic* g = graphic.Get()) g->SetOpacity(on ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(const PointerEventData& e) {
  if (IsClickFromHolder(e) && IsActiveAndEnabled() && IsInteractable()) SetIsOn(!on);
}

void Toggle::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("isOn", on);
  v.Field("graphic", graphic);
}

}  // namespace engine::ui
