#pragma once
// The navigation agents of a world, in the Navigation phase (after tweens, before animation).
#include "engine/World.h"

namespace engine {

class NavigationSystem : public WorldSystem {
 public:
  explicit NavigationSystem(World& world);

  uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Navigation); }
  void Run(FramePhase phase, float deltaTime) override;
};

}  // namespace engine
