/*
 * Logs the titan's object name and returns a constant 0, reading no state.
 */
#include "game/PNJ/Titan.h"

#include "engine/Debug.h"

namespace game {

float Titan::GetAttackAnimationValue() {
  engine::Debug::Log("Titan '" + gameObject->name + "': no section bonuses yet; attack value 0", this);
  return 0;
}

}  // namespace game
