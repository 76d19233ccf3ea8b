/*
 * Finds or adds the world's input system; a second one would rerun BeginFrame and drop the frame's
 * events.
 */
#include "engine/Input/InputSystem.h"

#include "engine/Input/Input.h"

namespace engine {

InputSystem& InputSystem::Of(World& world) {
  if (auto* s = world.GetSystem<InputSystem>()) return *s;
  return world.AddSystem<InputSystem>();
}

void InputSystem::Run(FramePhase, float) { Input::BeginFrame(); }

}  // namespace engine
