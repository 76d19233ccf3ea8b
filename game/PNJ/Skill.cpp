/*
 * Registers the gauge widget as "Skill" and hands its slider and fill refs to field visitors.
 */
#include "game/PNJ/Skill.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"

namespace game {

static const bool registered = engine::RegisterComponent<Skill>("Skill");

void Skill::VisitFields(engine::FieldVisitor& v) {
  v.Field("sSlideProgression", sSlideProgression);
  v.Field("iFill", iFill);
}

}  // namespace game
