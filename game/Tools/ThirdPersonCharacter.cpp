/*
 * Keeps the fighter's attack value and registers the component; IsAttackAnime reads any value but
 * -1 as an attack, 0 included.
 */
#include "game/Tools/ThirdPersonCharacter.h"

#include "engine/ComponentRegistry.h"

namespace game {

static const bool registered = engine::RegisterComponent<ThirdPersonCharacter>("ThirdPersonCharacter");

void ThirdPersonCharacter::StartAnimAttack(float animationValue) {
  if (animationValue != m_Fight) m_Fight = animationValue;
}

void ThirdPersonCharacter::StopAnimAttack() { m_Fight = -1; }

// Winning ends a running attack, so IsAttackAnime is false afterwards.
void ThirdPersonCharacter::SetAnimWin() { StopAnimAttack(); }

void ThirdPersonCharacter::SetAnimatorSpeed(float) {}

void ThirdPersonCharacter::VisitFields(engine::FieldVisitor&) {}

}  // namespace game
