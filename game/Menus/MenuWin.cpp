/*
 * Plays the winning sound on Display and, from the next button, clears the level and sends the
 * game through Home into the next fight.
 */
#include "game/Menus/MenuWin.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "game/Game.h"
#include "game/Menus/MenuHome.h"

namespace game {

static const bool registered = engine::RegisterComponent<MenuWin>("MenuWin");

void MenuWin::VisitFields(engine::FieldVisitor& v) {
  v.Field("bNext", bNext);
  v.Field("unlockUI", unlockUI);
}

void MenuWin::Start() {
  if (engine::ui::Button* b = bNext.Get()) nextLink = b->onClick.Connect([this] { Next(); });
}

void MenuWin::Display() {
  AMenu::Display();
  PlaySoundAtPlayer("Win", 0.3f, 1.0f, 1.1f);
  if (engine::GameObject* o = unlockUI.Get()) o->SetActive(false);
}

void MenuWin::Next() {
  ShowInterstitialThen([] {
    PlaySoundAtPlayer("SelectButtonWinLose", 0.3f, 1.0f, 1.1f);
    CleanFightAndLaboratory();
    Game* g = GAME.Get();
    if (!g) return;
    // The flag must be set before SetState: the home menu reads it while it is being displayed,
    // and set later it would wait for the following display.
    if (MenuHome* home = g->menuHome.Get()) home->isDisplayingAfterWin = true;
    g->SetState(Game::States::Home);
  });
}

}  // namespace game
