/*
 * Registers the lose and win menus, which add nothing to AMenu, under their component names.
 */
#include "engine/ComponentRegistry.h"
#include "game/Menus/MenuLose.h"
#include "game/Menus/MenuWin.h"

namespace game {
static const bool registeredLose = engine::RegisterComponent<MenuLose>("MenuLose");
static const bool registeredWin = engine::RegisterComponent<MenuWin>("MenuWin");
}  // namespace game
