/*
 * A scene component that hands its player and enemy targets to a field visitor under fixed names.
 */
#include "game/FightZone.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"

namespace game {

static const bool registered = engine::RegisterComponent<FightZone>("FightZone");

void FightZone::VisitFields(engine::FieldVisitor& v) {
  v.Field("playerTargets", playerTargets);
  v.Field("enemyTargets", enemyTargets);
}

}  // namespace game
