/*
 * Clicks from the pointer and from code share one gate, Press, so onClick fires only while active,
 * enabled and interactable.
 */
#include "engine/UI/Button.h"

#include "engine/ComponentRegistry.h"

namespace engine::ui {

static const bool registered = RegisterComponent<Button>("Button");

void Button::Press() {
  if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData& e) {
  if (IsClickFromHolder(e)) Press();
}

}  // namespace engine::ui
