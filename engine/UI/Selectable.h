#pragma once
// Base of the interactive widgets (Button, Toggle, Slider, Dropdown, InputField): the interactable flag,
// the press state and the colour tint of its target graphic (normal, pressed, disabled). One pointer at a
// time holds a selectable: presses by other pointers are ignored until it is released.
// A selectable is interactable when its flag is set and no enabled CanvasGroup above it says otherwise;
// EventSystem sends nothing to one that is not.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/UI/EventInterfaces.h"
#include "engine/UI/PointerEventData.h"

namespace engine::ui {

class Graphic;

enum class Transition : int { None = 0, ColorTint = 1 };

// Tints multiplied into the target graphic's colour.
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  float colorMultiplier = 1;
  void VisitFields(FieldVisitor& v);
};

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // the graphic tinted; defaults to the one on this object

  bool interactable() const { return interactableFlag; }
  void SetInteractable(bool value);
  // The flag and the canvas groups above.
  bool IsInteractable() const;
  // Held by a pointer (down and not yet up).
  bool IsPressed() const { return pressPointer >= 0; }

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;

  void VisitFields(FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // The pointer that holds this selectable (the one to follow in drags).
  bool IsHeldBy(const PointerEventData& eventData) const { return pressPointer == eventData.pointerId; }
  // A click from the pointer that just released this selectable.
  bool IsClickFromHolder(const PointerEventData& eventData) const;
  void UpdateTint();

 private:
  bool interactableFlag = true;
  int pressPointer = -1;
  int releasedPointer = -1;
};

}  // namespace engine::ui
