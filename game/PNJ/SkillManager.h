#pragma once
// A creature's skill: the gauge that charges while the creature fights and fires its power when full. Only
// what the creatures call is here: the gauge's running flag and its start and stop.
#include "game/Utils/QBBehaviour.h"

namespace game {

class SkillManager : public QBBehaviour {
 public:
  bool isFighting = false;  // the gauge runs

  // Gauge to 0 and shown.
  void InitializeSkill();
  // Gauge hidden.
  void HideSkill();
};

}  // namespace game
