/*
 * Carries data only: it exposes to field visitors the slot list that PrepareFightZone hands to the
 * laboratory and counts for its label.
 */
#include "game/Laboratory/FightStack/StackFightZone.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "game/Laboratory/FightStack/PrepareFightZone.h"

namespace game {

static const bool registered = engine::RegisterComponent<StackFightZone>("StackFightZone");

void StackFightZone::VisitFields(engine::FieldVisitor& v) {
  v.Field("prepareFightZone", prepareFightZone);
  v.Field("stacks", stacks);
}

}  // namespace game
