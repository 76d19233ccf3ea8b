#pragma once
// A gear-shift lever on an H-shaped gate: clicking a gear button slides the lever there, through the neutral
// row when it changes column (SPEED seconds per leg, world x and y moves), and reports the gear number (the
// button's name). An optional badge shows a speed.
//
// Parts, found by child name at creation (a missing one logs "<widget> do not have object <name>" and stays
// empty): "GPositions" (the gear buttons), "ILever" (the knob image), "IKmh" (the speed badge, hidden at
// creation) holding "TKmh" (its text), and the neutral button "0" anywhere below. Every button of the widget
// that is active at creation is bound to OnClick; the hidden badge's are not.
//
// A click while the lever moves kills that move where it is and starts the new one from there, each leg
// again SPEED long. A button whose name is not a decimal number still takes the lever, but no gear is
// reported (logged).
#include <vector>

#include "engine/Event.h"
#include "engine/Tween/Sequence.h"
#include "game/Utils/QBBehaviour.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class UiGear : public QBBehaviour {
 public:
  static constexpr float SPEED = 0.1f;  // seconds of each leg of a lever move, scaled time

  using OnChange = engine::Event<int>;
  OnChange onChange;  // the chosen gear, at the click

  // Moves the lever to b and reports b's number.
  void OnClick(engine::ui::Button* b);
  // For 1 <= i <= 6, a click on the button at index i (from 0) among the active buttons under GPositions;
  // other values are ignored, and an index past those buttons is logged.
  void SetLeverPosition(int i);
  // The lever at once on the neutral button, any move stopped; no event.
  void Reset();
  // Shows the badge with kmh as its text.
  void SetKmh(int kmh);

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::GameObject> _gPositions;
  engine::Ref<engine::ui::Image> _iLever;
  engine::Ref<engine::ui::Image> _iKms;
  engine::Ref<engine::ui::Text> _tKms;
  engine::Ref<engine::ui::Button> _b0;
  std::vector<engine::ScopedConnection> clickLinks;
  engine::Sequence move;  // the lever's running move
};

}  // namespace game
