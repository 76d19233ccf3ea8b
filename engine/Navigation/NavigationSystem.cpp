#include "engine/Navigation/NavigationSystem.h"

namespace engine {

NavigationSystem::NavigationSystem(World&) {}

void NavigationSystem::Run(FramePhase, float) {}

}  // namespace engine
