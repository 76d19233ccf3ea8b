/*
 * Hands the world's Input phase to Input::BeginFrame, which does the work.
 */
#include "engine/Input/InputSystem.h"

#include "engine/Input/Input.h"

namespace engine {

InputSystem& InputSystem::Of(World& world) { return world.System<InputSystem>(); }

void InputSystem::Run(FramePhase, float) { Input::BeginFrame(); }

}  // namespace engine
