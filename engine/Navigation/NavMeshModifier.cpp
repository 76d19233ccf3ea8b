/*
 * Registers the component under its name and passes its one flag to field visitors.
 */
#include "engine/Navigation/NavMeshModifier.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"

namespace engine {

static const bool registered = RegisterComponent<NavMeshModifier>("NavMeshModifier");

void NavMeshModifier::VisitFields(FieldVisitor& v) { v.Field("ignoreFromBuild", ignoreFromBuild); }

}  // namespace engine
