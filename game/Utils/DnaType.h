#pragma once
// The DNA kind that a pump supplies. The numbers are stored in templates and scenes.

namespace game {

enum class DnaType : int {
  Placebo = 0,
  Human = 1,
  Dino = 2,
  Animal = 3,
  Monster = 4,
  Robot = 5,
};

}  // namespace game
