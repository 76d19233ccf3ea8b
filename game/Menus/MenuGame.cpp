#include "game/Menus/MenuGame.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/UI/Text.h"

namespace game {

static const bool registered = engine::RegisterComponent<MenuGame>("MenuGame");

void MenuGame::VisitFields(engine::FieldVisitor& v) {
  v.Field("bToggleCamera", bToggleCamera);
  v.Field("tMoney", tMoney);
}

void MenuGame::SetMoney(int money) {
  if (engine::ui::Text* label = tMoney.Get()) label->SetText(std::to_string(money));
}

}  // namespace game
