#include "engine/Particles/ParticleSystemUpdater.h"

#include "engine/Particles/ParticleSystem.h"

namespace engine {

ParticleSystemUpdater& ParticleSystemUpdater::Of(World& world) { return world.System<ParticleSystemUpdater>(); }

void ParticleSystemUpdater::Add(ParticleSystem* system) { systems.Add(system); }
void ParticleSystemUpdater::Remove(ParticleSystem* system) { systems.Remove(system); }

void ParticleSystemUpdater::Run(FramePhase, float deltaTime) {
  // Simulate adds and removes no system: the destruction it asks for waits for the end of the frame.
  systems.ForEachActive([deltaTime](ParticleSystem& s) { s.Simulate(deltaTime); });
}

}  // namespace engine
