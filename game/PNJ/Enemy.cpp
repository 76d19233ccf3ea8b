/*
 * Registers the opponent fighter and lists its template values by name. initialLife and
 * currentCreature belong to the running fight and are not visited.
 */
#include "game/PNJ/Enemy.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "game/PNJ/Creature.h"

namespace game {

static const bool registered = engine::RegisterComponent<Enemy>("Enemy");

void Enemy::VisitFields(engine::FieldVisitor& v) {
  v.Field("facultyType", facultyType);
  v.Field("visual", visual);
  v.Field("distanceToFight", distanceToFight);
  v.Field("force", force);
  v.Field("speed", speed);
  v.Field("life", life);
}

}  // namespace game
