#pragma once
// Simulates every enabled ParticleSystem of a world once per frame, in the animation phase, with the
// frame's scaled time. Renderers reach the systems through Systems().
#include <vector>

#include "engine/ComponentList.h"
#include "engine/World.h"

namespace engine {

class ParticleSystem;

class ParticleSystemUpdater : public WorldSystem {
 public:
  // The world's updater.
  static ParticleSystemUpdater& Of(World& world);

  uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Animation); }
  void Run(FramePhase phase, float deltaTime) override;

  void Add(ParticleSystem* system);
  void Remove(ParticleSystem* system);
  // Registered systems; entries may read none (removed or destroyed) until the next run.
  const std::vector<Ref<ParticleSystem>>& Systems() const { return systems.Items(); }

 private:
  ComponentList<ParticleSystem> systems;
};

}  // namespace engine
