#pragma once
// The current model's motion controller (joystick steering comes with the player's motion).
#include "game/Utils/QBBehaviour.h"

namespace game {

class CharacterControl : public QBBehaviour {
 public:
  // Stops the player: the joystick is released and the walk ends.
  void Release();
  bool IsHeld() const { return held; }

 protected:
  bool held = false;
};

}  // namespace game
