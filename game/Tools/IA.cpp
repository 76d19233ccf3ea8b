/*
 * Registers the steering component by name and keeps the speed it is given.
 */
#include "game/Tools/IA.h"

#include "engine/ComponentRegistry.h"

namespace game {

static const bool registered = engine::RegisterComponent<IA>("IA");

void IA::SetSpeed(float value) { speed = value; }

void IA::VisitFields(engine::FieldVisitor&) {}

}  // namespace game
