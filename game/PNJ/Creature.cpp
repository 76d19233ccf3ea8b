/*
 * Registers the creature component, lists the fields its templates fill in, and subtracts damage
 * from its life. The fight state, such as currentEnemy, isInFight and initialLife, is left out of
 * the visited fields because it belongs to the run.
 */
#include "game/PNJ/Creature.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "game/PNJ/Enemy.h"
#include "game/PNJ/SkillManager.h"

namespace game {

static const bool registered = engine::RegisterComponent<Creature>("Creature");

void Creature::VisitFields(engine::FieldVisitor& v) {
  v.Field("facultyType", facultyType);
  v.Field("isAutoGoToFight", isAutoGoToFight);
  v.Field("visual", visual);
  v.Field("distanceToFight", distanceToFight);
  v.Field("force", force);
  v.Field("speed", speed);
  v.Field("life", life);
  v.Field("canDropMoney", canDropMoney);
  v.Field("endColor", endColor);
  v.Field("duration", duration);
  v.Field("skillManager", skillManager);
}

void Creature::TakeDamage(int damage) { life -= damage; }

}  // namespace game
