/*
 * Slides a floor button's top and turns a character's stay in the trigger into single StartAction
 * and StopAction calls. isActive gates the press, and _isCharacterOn latches it until the
 * character exits.
 */
#include "game/Laboratory/WorldButton.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/Physics/Collider.h"
#include "engine/Tween/TweenSystem.h"
#include "game/Menus/MenuGame.h"

namespace game {

static const bool registered = engine::RegisterComponent<WorldButton>("WorldButton");

void WorldButton::VisitFields(engine::FieldVisitor& v) {
  v.Field("buttonTransform", buttonTransform);
  v.Field("isActive", isActive);
}

void WorldButton::Start() {
  // A button that starts disarmed goes through ResetButton, so it also closes the HUD's panels at
  // start.
  if (isActive)
    ReadyButton();
  else
    ResetButton();
}

void WorldButton::SlideTop(float height) {
  engine::Transform* top = buttonTransform.Get();
  if (!top) return;
  // A slide still running is dropped first; otherwise a quick re-arm would leave two tweens
  // driving the same height.
  engine::TweenSystem::Of(*gameObject->world).Kill(top, false);
  engine::Tween::MoveY(top, height, kSlideDuration);
}

void WorldButton::ReadyButton() {
  isActive = true;
  SlideTop(kReadyHeight);
}

void WorldButton::ResetButton() {
  isActive = false;
  SlideTop(kResetHeight);
  if (MenuGame* menu = MenuGame::Current()) menu->HideUi();
}

void WorldButton::OnTriggerStay(engine::Collider* other) {
  if (!isActive || _isCharacterOn || !other->CompareTag("Character")) return;
  // Stay events repeat while the overlap lasts; this flag lets one through per visit.
  _isCharacterOn = true;
  StartAction();
}

void WorldButton::OnTriggerExit(engine::Collider* other) {
  if (!other->CompareTag("Character")) return;
  _isCharacterOn = false;
  StopAction();
}

}  // namespace game
