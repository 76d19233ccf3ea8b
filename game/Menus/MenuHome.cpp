/*
 * Wires the home menu's buttons in Start and fills its level label on every Display. When
 * isDisplayingAfterWin is set, Display moves the game straight on to Playing and clears the flag,
 * so one win skips the menu once.
 */
#include "game/Menus/MenuHome.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "game/Game.h"
#include "game/Utils/DataManager.h"

namespace game {

static const bool registered = engine::RegisterComponent<MenuHome>("MenuHome");

void MenuHome::VisitFields(engine::FieldVisitor& v) {
  v.Field("bPlay", bPlay);
  v.Field("bSetting", bSetting);
  v.Field("tCurrentLevel", tCurrentLevel);
  v.Field("isDisplayingAfterWin", isDisplayingAfterWin);
}

void MenuHome::Start() {
  if (engine::ui::Button* b = bPlay.Get()) playLink = b->onClick.Connect([this] { Play(); });
  settingLink = WireSettings(bSetting.Get(), true);
  isDisplayingAfterWin = false;
}

void MenuHome::Display() {
  AMenu::Display();
  const int level = DATAMANAGER ? DATAMANAGER->GetLevel() : DataManager::DEFAULT_LEVEL;
  if (engine::ui::Text* label = tCurrentLevel.Get()) label->SetText("LEVEL " + std::to_string(level));
  if (isDisplayingAfterWin) {
    if (Game* g = GAME.Get()) g->SetState(Game::States::Playing);
    isDisplayingAfterWin = false;
  }
}

void MenuHome::Play() {
  // The callback captures nothing and looks GAME up when it runs, so it doesn't depend on this
  // menu still being there.
  ShowInterstitialThen([] {
    PlaySound("SelectButton");
    if (Game* g = GAME.Get()) g->SetState(Game::States::Playing);
  });
}



}  // namespace game
