#pragma once
// The titan wing. Only what the fight clean-up calls is here: the titan renewed after every fight.
#include "game/Utils/QBBehaviour.h"

namespace game {

class LaboratoryTitan : public QBBehaviour {
 public:
  // Removes the wing's titan.
  void ClearTitan();
  // Puts a fresh titan in the wing.
  void SpawnTitan();
};

}  // namespace game
