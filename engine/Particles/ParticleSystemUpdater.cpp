#include "engine/Particles/ParticleSystemUpdater.h"

#include "engine/Particles/ParticleSystem.h"

namespace engine {

ParticleSystemUpdater& ParticleSystemUpdater::Of(World& world) {
  if (auto* s = world.GetSystem<ParticleSystemUpdater>()) return *s;
  return world.AddSystem<ParticleSystemUpdater>();
}

void ParticleSystemUpdater::Run(FramePhase, float deltaTime) {
  // Simulate adds and removes no system: the destruction it asks for waits for the end of the frame.
  systems.ForEachActive([deltaTime](ParticleSystem& s) { s.Simulate(deltaTime); });
}

}  // namespace engine
