/*
 * Enters the listener in its world's audio system when enabled and takes it out when disabled;
 * without a system both hooks do nothing.
 */
#include "engine/Audio/AudioListener.h"

#include "engine/Audio/AudioSystem.h"
#include "engine/ComponentRegistry.h"

namespace engine {

static const bool registered = RegisterComponent<AudioListener>("AudioListener");

void AudioListener::OnEnable() {
  if (AudioSystem* system = AudioSystem::Of(*gameObject->world)) system->Enable(this);
}

void AudioListener::OnDisable() {
  if (AudioSystem* system = gameObject->world->GetSystem<AudioSystem>()) system->Disable(this);
}

}  // namespace engine
