#pragma once
// The robot wing's builder, reached as GAME->currentMapManager->robotBuilder. Only the entries that the
// HUD's robot panel calls exist here so far; building and spawning robots come with the robot wing.
#include "game/Utils/QBBehaviour.h"

namespace game {

class RobotBuilder : public QBBehaviour {
 public:
  // Hides the robot's stats display.
  void HideStats();
  // Spawns a robot fighter from the parts built so far.
  void SpawnRobot();
};

}  // namespace game
