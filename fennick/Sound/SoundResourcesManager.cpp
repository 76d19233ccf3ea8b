/*
 * Fills the two name-to-clip maps in a single Awake call; until that has run both maps are empty
 * and a lookup finds no clip.
 */
#include "fennick/Sound/SoundResourcesManager.h"

#include "engine/ComponentRegistry.h"
#include "fennick/Abstracts/AResourcesManager.h"

namespace fennick {

static const bool registered = engine::RegisterComponent<SoundResourcesManager>("SoundResourcesManager", -15);

void SoundResourcesManager::Awake() {
  effects = AResourcesManager::LoadDictionary<engine::AudioClip>("Sounds/Effects");
  musics = AResourcesManager::LoadDictionary<engine::AudioClip>("Sounds/Musics");
}

}  // namespace fennick
