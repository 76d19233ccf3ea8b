/*
 * Writes one log line with the robot's object name and changes no state.
 */
#include "game/PNJ/Robot.h"

#include "engine/Debug.h"

namespace game {

void Robot::InitializeVisual() {
  engine::Debug::Log("Robot '" + gameObject->name + "': InitializeVisual has no part versions yet", this);
}

}  // namespace game
