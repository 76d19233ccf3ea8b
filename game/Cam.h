#pragma once
// The camera rig: decides which view is live (human view, fight view) by priorities.
#include "game/Utils/QBBehaviour.h"

namespace game {

class Cam : public QBBehaviour {
 public:
  // Switches the fight view on or off.
  void EnableFightCamera(bool enable);
  // Back to the laboratory view that follows the player.
  void SwitchToHuman();

  bool IsFightCameraEnabled() const { return fightCameraEnabled; }

 protected:
  void Awake() override;

 private:
  bool fightCameraEnabled = false;
};

}  // namespace game
