/*
 * Registers the component by name and exposes its one field, maxScale, to field visitors.
 */
#include "game/Laboratory/Fetus.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"

namespace game {

static const bool registered = engine::RegisterComponent<Fetus>("Fetus");

void Fetus::VisitFields(engine::FieldVisitor& v) { v.Field("maxScale", maxScale); }

}  // namespace game
