#pragma once
// Runs every active and enabled Rope of a world: one Rope::Step per fixed step with the fixed delta, and
// Rope::AdvanceFlow once per frame with the scaled frame delta (animation phase), so a time scale of 0
// stops both. Ropes register while enabled. Steps allocate nothing.
#include <vector>

#include "engine/World.h"

namespace engine {

class Rope;

class RopeSolver : public WorldSystem {
 public:
  // The world's solver.
  static RopeSolver& Of(World& world);

  uint32_t Phases() const override;
  void Run(FramePhase phase, float deltaTime) override;

  // Idempotent; ropes call these from OnEnable and OnDisable.
  void Add(Rope* rope);
  void Remove(Rope* rope);
  // Ropes registered and alive.
  size_t RopeCount() const;
  // Appends every active and enabled rope (what the scene renderer draws).
  void AppendActive(std::vector<const Rope*>& out) const;

 private:
  std::vector<Ref<Rope>> ropes;
};

}  // namespace engine
