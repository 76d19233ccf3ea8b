#pragma once
// One sound-effect request, as SoundManager::PlayEffect takes it.
#include <string>

namespace engine {
class Transform;
}

namespace fennick {

struct SoundEffectSetup {
  float delta = 0.03f;  // seconds of game time before the same clip name + key plays again
  std::string key;      // request key; object-bound sounds use the object's instance id
  float volume = 1;     // before the saved effects volume scales it
  float pitch = 1;
  bool loop = false;    // the element's own clip, looping (pause, resume and stop by clip name + key)
  engine::Transform* spacialParent = nullptr;  // 3D anchor; none keeps the element where it is
  float spacialMaxDistance = 10;               // world units, with a 3D anchor
};

}  // namespace fennick
