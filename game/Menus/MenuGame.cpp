#include "game/Menus/MenuGame.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "game/Game.h"
#include "engine/UI/Text.h"

namespace game {

static const bool registered = engine::RegisterComponent<MenuGame>("MenuGame");

namespace {
void SetPanel(const engine::Ref<engine::GameObject>& panel, bool shown) {
  if (engine::GameObject* o = panel.Get()) o->SetActive(shown);
}
}  // namespace

void MenuGame::VisitFields(engine::FieldVisitor& v) {
  v.Field("bToggleCamera", bToggleCamera);
  v.Field("uIFightButton", uIFightButton);
  v.Field("uIComputeur", uIComputeur);
  v.Field("uIAssistanteUpgradeContainer", uIAssistanteUpgradeContainer);
  v.Field("cashToGive", cashToGive);
  v.Field("tMoney", tMoney);
}

MenuGame* MenuGame::Current() {
  Game* g = GAME.Get();
  return g ? g->menuGame.Get() : nullptr;
}

void MenuGame::HideUi() {
  SetPanel(uIFightButton, false);
  SetPanel(uIAssistanteUpgradeContainer, false);
  SetPanel(uIComputeur, false);
  isComputeurDisplayed = false;
}

void MenuGame::DisplayFightButton() { SetPanel(uIFightButton, true); }

void MenuGame::DisplayUIUpgradePrepareFightZone() {
  engine::Debug::Log("MenuGame: no capacity-upgrade panel yet", this);
}

void MenuGame::DisplayComputeurUi() {
  isComputeurDisplayed = true;
  SetPanel(uIComputeur, true);
}

void MenuGame::DisplayAssistanteUi(int level) {
  cashToGive = level * 100;
  SetPanel(uIAssistanteUpgradeContainer, true);
}

void MenuGame::SetMoney(int money) {
  if (engine::ui::Text* label = tMoney.Get()) label->SetText(std::to_string(money));
}

}  // namespace game
