#pragma once
// Base of the screen menus: Display and Hide switch the menu's object on and off.
#include "game/Utils/QBBehaviour.h"

namespace game {

class AMenu : public QBBehaviour {
 public:
  void Display() override { QBBehaviour::Display(); }
  void Hide() override { QBBehaviour::Hide(); }
};

}  // namespace game
