/*
 * Registers the robot builder as a component and answers both of its calls with just a log line,
 * so neither changes any game state.
 */
#include "game/Laboratory/RobotBuilder.h"

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"

namespace game {

static const bool registered = engine::RegisterComponent<RobotBuilder>("RobotBuilder");

void RobotBuilder::HideStats() { engine::Debug::Log("RobotBuilder.HideStats: the robot wing is not built yet", this); }

void RobotBuilder::SpawnRobot() { engine::Debug::Log("RobotBuilder.SpawnRobot: the robot wing is not built yet", this); }

}  // namespace game
