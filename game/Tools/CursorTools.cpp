/*
 * Samples the pointer and the target's position into locals and drops them; a null target returns
 * before its transform is touched.
 */
#include "game/Tools/CursorTools.h"

#include "engine/ComponentRegistry.h"
#include "engine/Input/Input.h"

namespace game {

static const bool registered = engine::RegisterComponent<CursorTools>("CursorTools");

void CursorTools::MoveTo(engine::GameObject* target) {
  [[maybe_unused]] const engine::Vector2 pointer = engine::Input::mousePosition();
  if (!target) return;
  [[maybe_unused]] const engine::Vector3 at = target->transform()->position();
}

}  // namespace game
