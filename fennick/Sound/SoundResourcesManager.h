#pragma once
// The sound clips by asset name, loaded once at creation: effects from "Sounds/Effects", musics from
// "Sounds/Musics". Made by SoundManager on a child object of its own.
#include <map>
#include <string>

#include "engine/Audio/AudioClip.h"
#include "engine/Behaviour.h"

namespace fennick {

class SoundResourcesManager : public engine::Behaviour {
 public:
  std::map<std::string, engine::AudioClip*> effects;
  std::map<std::string, engine::AudioClip*> musics;

 protected:
  void Awake() override;
};

}  // namespace fennick
