/*
 * Plays the losing sound on Display and, from the retry button, clears the level and returns to
 * Home.
 */
#include "game/Menus/MenuLose.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "game/Game.h"

namespace game {

static const bool registered = engine::RegisterComponent<MenuLose>("MenuLose");

void MenuLose::VisitFields(engine::FieldVisitor& v) { v.Field("bRetry", bRetry); }

void MenuLose::Start() {
  if (engine::ui::Button* b = bRetry.Get()) retryLink = b->onClick.Connect([this] { Retry(); });
}

void MenuLose::Display() {
  AMenu::Display();
  PlaySoundAtPlayer("Lose", 0.3f, 0.9f, 1.0f);
}

void MenuLose::Retry() {
  ShowInterstitialThen([] {
    PlaySoundAtPlayer("SelectButtonWinLose", 0.3f, 0.9f, 1.0f);
    // The cleaning comes before the state change because going Home rebuilds the map, which must
    // not meet leftovers of the lost fight.
    CleanFightAndLaboratory();
    if (Game* g = GAME.Get()) g->SetState(Game::States::Home);
  });
}

}  // namespace game
