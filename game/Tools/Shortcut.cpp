/*
 * Registers the component type during static initialization, which is its only work.
 */
#include "game/Tools/Shortcut.h"

#include "engine/ComponentRegistry.h"

namespace game {

static const bool registered = engine::RegisterComponent<Shortcut>("Shortcut");

}  // namespace game
