#pragma once
// Win menu (its next button comes with the menus' UI).
#include "game/Menus/AMenu.h"

namespace game {

class MenuWin : public AMenu {};

}  // namespace game
