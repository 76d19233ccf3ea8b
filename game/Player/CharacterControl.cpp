#include "game/Player/CharacterControl.h"

#include "engine/ComponentRegistry.h"

namespace game {

static const bool registered = engine::RegisterComponent<CharacterControl>("CharacterControl");

void CharacterControl::Release() { held = false; }

}  // namespace game
