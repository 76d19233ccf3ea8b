#pragma once
// An on/off switch: a click flips it. Setting the state from code or by a click raises onValueChanged when,
// and only when, the state changes; the check-mark graphic's opacity shows the state (1 on, 0 off) and is
// set before the listeners run, so a listener may override it. The display is instant (no animation that
// could write the opacity later): a listener's opacity, or a derived toggle's after its base Start, stands.
#include "engine/Event.h"
#include "engine/UI/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;  // check mark
  Event<bool> onValueChanged;

  bool isOn() const { return on; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void OnPointerClick(const PointerEventData& eventData) override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  // Shows the check mark for the current state.
  void Start() override;

 private:
  void Set(bool value, bool notify);
  void PlayEffect();
  bool on = true;
};

}  // namespace engine::ui
