#pragma once
// Lose menu (its retry button comes with the menus' UI).
#include "game/Menus/AMenu.h"

namespace game {

class MenuLose : public AMenu {};

}  // namespace game
