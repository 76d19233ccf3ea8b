#include "game/Menus/MenuGame.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"

namespace game {

static const bool registered = engine::RegisterComponent<MenuGame>("MenuGame");

void MenuGame::VisitFields(engine::FieldVisitor& v) { v.Field("bToggleCamera", bToggleCamera); }

}  // namespace game
