#include "game/Tools/CursorTools.h"

#include "engine/ComponentRegistry.h"

namespace game {

static const bool registered = engine::RegisterComponent<CursorTools>("CursorTools");

}  // namespace game
