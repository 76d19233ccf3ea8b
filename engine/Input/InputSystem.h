#pragma once
// Starts each frame's input: in the Input phase it turns Input's queue into the frame's list. It is listed
// first, so the systems that read input in the same phase (the UI event system) run after it.
#include "engine/World.h"

namespace engine {

class InputSystem : public WorldSystem {
 public:
  static InputSystem& Of(World& world);
  uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Input); }
  void Run(FramePhase phase, float deltaTime) override;
};

}  // namespace engine
