#include "game/Cam.h"

#include "engine/ComponentRegistry.h"

namespace game {

static const bool registered = engine::RegisterComponent<Cam>("Cam", -1);

void Cam::Awake() {
  QBBehaviour::Awake();
  CAM = this;
}

void Cam::EnableFightCamera(bool enable) { fightCameraEnabled = enable; }
void Cam::SwitchToHuman() { fightCameraEnabled = false; }

}  // namespace game
