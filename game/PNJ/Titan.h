#pragma once
// The titan fighter. Only what its creature reads is here: the attack value of its sections.
#include "game/Utils/QBBehaviour.h"

namespace game {

class Titan : public QBBehaviour {
 public:
  // The value written to the titan's attack animation parameter.
  float GetAttackAnimationValue();
};

}  // namespace game
