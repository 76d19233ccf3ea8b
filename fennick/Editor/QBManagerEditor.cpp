/*
 * Registers the component under its name during static initialisation.
 */
#include "fennick/Editor/QBManagerEditor.h"

#include "engine/ComponentRegistry.h"

namespace fennick {

static const bool registered = engine::RegisterComponent<QBManagerEditor>("QBManagerEditor");

}  // namespace fennick
