/*
 * Registers the marker and turns Hide into the removal of this component alone.
 */
#include "game/Map/Portal.h"

#include "engine/ComponentRegistry.h"
#include "engine/World.h"

namespace game {

static const bool registered = engine::RegisterComponent<Portal>("Portal");

void Portal::Hide() { engine::Destroy(this); }

}  // namespace game
