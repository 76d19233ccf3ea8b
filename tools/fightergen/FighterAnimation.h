#pragma once
// The fighters' animator controllers and clips (under Fighters/). Every controller takes the fighter motor's
// parameters "Forward", "Turn", "Attacks" (-1: no attack) and "Win":
// - "Locomotion", the default state, blends idle, walk and the two turns in place on ("Turn" in radians,
//   "Forward");
// - "Attacks" picks a looping attack clip by its nearest whole value: Attack0 for (-0.5, 0.5] up to
//   Attack4 above 3.5 (a value that moves onto a boundary during an attack keeps the clip playing); below
//   -0.5 the fighter goes back to Locomotion;
// - "Win" set: the win pose, for good.
// Attack clips raise their hit events at the frames that show a hit: the effect events first, then
// "PunchDamage" with its factor.
#include <string>

#include "tools/fightergen/FighterJson.h"

namespace fightergen {

// Controllers by kind of fighter.
inline const std::string kBipedController = "Fighters/Biped/Controller";  // creatures on two legs, the titan
inline const std::string kDinoController = "Fighters/Dino/Controller";
inline const std::string kRobotController = "Fighters/Robot/Controller";  // attacks shoot lasers
inline const std::string kEnemyController = "Fighters/Enemy/Controller";  // the enemies' effects only

// Writes every controller and clip under out.
void WriteFighterAnimation(const fs::path& out);

}  // namespace fightergen
