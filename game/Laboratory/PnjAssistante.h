#pragma once
// The assistant kiosk: the player's model (tag "Character") entering its trigger volume opens the HUD's
// assistant panel with a reward of level x 100; leaving closes the HUD's panels. The game hides the kiosk
// on level 1.
#include "game/Utils/QBBehaviour.h"

namespace game {

class PnjAssistante : public QBBehaviour {
 public:
  int level = 0;  // the assistant's level; its panel offers level x 100

  void VisitFields(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
