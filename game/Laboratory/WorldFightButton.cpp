/*
 * Forwards WorldButton's press and leave hooks to the current HUD, looked up on each call, and
 * does nothing while there is none.
 */
#include "game/Laboratory/WorldFightButton.h"

#include "engine/ComponentRegistry.h"
#include "game/Menus/MenuGame.h"

namespace game {

static const bool registered = engine::RegisterComponent<WorldFightButton>("WorldFightButton");

void WorldFightButton::StartAction() {
  if (MenuGame* menu = MenuGame::Current()) menu->DisplayFightButton();
}

void WorldFightButton::StopAction() {
  if (MenuGame* menu = MenuGame::Current()) menu->HideUi();
}

}  // namespace game
