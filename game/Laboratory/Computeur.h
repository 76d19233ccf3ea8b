#pragma once
// The computer kiosk: the player's model (tag "Character") entering its trigger volume opens the HUD's
// computer panel; leaving closes the HUD's panels.
#include "game/Utils/QBBehaviour.h"

namespace game {

class Computeur : public QBBehaviour {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
