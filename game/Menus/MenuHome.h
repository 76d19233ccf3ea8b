#pragma once
// Home menu: the level label and the play button; shown after a win it starts the next level at once.
#include <string>

#include "game/Menus/AMenu.h"

namespace game {

class MenuHome : public AMenu {
 public:
  bool isDisplayingAfterWin = false;
  std::string tCurrentLevel;  // text of the level label

  void Display() override;

 protected:
  void Start() override;
};

}  // namespace game
