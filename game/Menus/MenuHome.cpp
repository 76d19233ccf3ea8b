/*
 * Refreshes the level label on each display and, when the after-win flag is set, moves the game to
 * Playing. The flag is then cleared, so the next display stays on the menu.
 */
#include "game/Menus/MenuHome.h"

#include "engine/ComponentRegistry.h"
#include "game/Game.h"
#include "game/Utils/DataManager.h"

namespace game {

static const bool registered = engine::RegisterComponent<MenuHome>("MenuHome");

void MenuHome::Start() { isDisplayingAfterWin = false; }

void MenuHome::Display() {
  AMenu::Display();
  if (DataManager* data = DATAMANAGER.Get()) tCurrentLevel = "LEVEL " + std::to_string(data->GetLevel());
  if (isDisplayingAfterWin) {
    if (Game* g = GAME.Get()) g->SetState(Game::States::Playing);
    isDisplayingAfterWin = false;
  }
}

}  // namespace game
