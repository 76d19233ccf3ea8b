#pragma once
// The laboratory's fight floor button: pressed while armed, it shows the HUD's fight button; stepping off
// closes the HUD's panels.
#include "game/Laboratory/WorldButton.h"

namespace game {

class WorldFightButton : public WorldButton {
 public:
  void StartAction() override;
  void StopAction() override;
};

}  // namespace game
