/*
 * Starts scale tweens on a button's transform, a punch for a click and a fixed target size for
 * active or inactive; a null button is ignored.
 */
#include "game/Tools/UiTools.h"

#include "engine/ComponentRegistry.h"
#include "engine/Tween/TweenSystem.h"
#include "engine/UI/Button.h"

namespace game {

static const bool registered = engine::RegisterComponent<UiTools>("UiTools");

void UiTools::SetClickAnimation(engine::ui::Button* button) {
  if (!button) return;
  engine::Transform* t = button->transform;
  // The rewind comes before the punch, so that a quick second click does not punch from a
  // half-played scale.
  engine::TweenSystem::Of(*button->gameObject->world).Rewind(t, true);
  engine::Tween::PunchScale(t, engine::Vector3(kClickPunch), kClickDuration, kClickVibrato, 1);
}

void UiTools::SetActiveAnimation(engine::ui::Button* button) {
  if (button) engine::Tween::Scale(button->transform, kActiveScale, kActiveDuration);
}

void UiTools::SetUnactiveAnimation(engine::ui::Button* button) {
  if (button) engine::Tween::Scale(button->transform, 1.0f, kActiveDuration);
}

}  // namespace game
