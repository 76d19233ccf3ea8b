/*
 * Turns trigger entries and exits of colliders tagged "Character" into calls on the current HUD
 * menu, and does nothing when there is no current menu.
 */
#include "game/Laboratory/Computeur.h"

#include "engine/ComponentRegistry.h"
#include "engine/Physics/Collider.h"
#include "game/Menus/MenuGame.h"

namespace game {

static const bool registered = engine::RegisterComponent<Computeur>("Computeur");

void Computeur::OnTriggerEnter(engine::Collider* other) {
  if (!other->CompareTag("Character")) return;
  if (MenuGame* menu = MenuGame::Current()) menu->DisplayComputeurUi();
}

void Computeur::OnTriggerExit(engine::Collider* other) {
  if (!other->CompareTag("Character")) return;
  if (MenuGame* menu = MenuGame::Current()) menu->HideUi();
}

}  // namespace game
