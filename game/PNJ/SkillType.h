#pragma once
// The skill a creature's skill manager carries. The numbers are stored in templates.

namespace game {

enum class SkillType : int {
  Heal = 0,
  Meteorite = 1,
  Freeze = 2,
  HealMeteorite = 3,
  FreezeMeteorite = 4,
  FreezeHeal = 5,
  PulseFreeze = 6,
};

}  // namespace game
