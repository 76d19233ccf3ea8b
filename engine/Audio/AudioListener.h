#pragma once
// Where the world is heard from: the audio system places the listener at this transform (position,
// forward, up) every frame. Put one on the camera. With several enabled, the last enabled one hears.
#include "engine/Component.h"

namespace engine {

class AudioListener final : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
