#pragma once
// The robot fighter's body. Only what its creature calls is here: showing the versions of its parts.
#include "game/Utils/QBBehaviour.h"

namespace game {

class Robot : public QBBehaviour {
 public:
  // Shows one version of each part.
  void InitializeVisual();
};

}  // namespace game
