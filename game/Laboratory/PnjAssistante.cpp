/*
 * Opens the assistant panel for this level when a collider tagged Character enters the trigger and
 * hides the menu's UI when it leaves; without a current menu neither contact has an effect.
 */
#include "game/Laboratory/PnjAssistante.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/Physics/Collider.h"
#include "game/Menus/MenuGame.h"

namespace game {

static const bool registered = engine::RegisterComponent<PnjAssistante>("PnjAssistante");

void PnjAssistante::VisitFields(engine::FieldVisitor& v) { v.Field("level", level); }

void PnjAssistante::OnTriggerEnter(engine::Collider* other) {
  if (!other->CompareTag("Character")) return;
  if (MenuGame* menu = MenuGame::Current()) menu->DisplayAssistanteUi(level);
}

void PnjAssistante::OnTriggerExit(engine::Collider* other) {
  if (!other->CompareTag("Character")) return;
  if (MenuGame* menu = MenuGame::Current()) menu->HideUi();
}

}  // namespace game
