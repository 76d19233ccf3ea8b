#pragma once
// A push button: onClick fires when a pointer that pressed it is released over it (while interactable).
// Listeners are wired in code: `ScopedConnection c = button->onClick.Connect([&] { ... });`.
#include "engine/Event.h"
#include "engine/UI/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  // Clicks from code, as a player's tap would (nothing when not active or not interactable).
  void Press();
  void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace engine::ui
