/*
 * Registers Map under its name; the component adds no behaviour of its own.
 */
#include "game/Map/Map.h"

#include "engine/ComponentRegistry.h"

namespace game {
static const bool registered = engine::RegisterComponent<Map>("Map");
}
