#pragma once
// The faculty that a pump supplies and a fighter carries. The numbers are stored in templates and scenes.

namespace game {

enum class FacultyType : int {
  Placebo = 0,
  Force = 1,
  Speed = 2,
  Life = 3,
  SpeedForce = 4,
  SpeedLife = 5,
  ForceLife = 6,
  Money = 7,
  Fire = 8,
  Water = 9,
  Leaf = 10,
};

}  // namespace game
