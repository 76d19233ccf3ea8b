/*
 * Keeps just a running flag: InitializeFight sets it and refuses a second start with a warning,
 * while CleanFight clears it whether or not a fight runs.
 */
#include "game/Laboratory/FightStack/FightManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"

namespace game {

static const bool registered = engine::RegisterComponent<FightManager>("FightManager");

void FightManager::InitializeFight() {
  if (_isFightRunning) {
    engine::Debug::LogWarning("InitializeFight while a fight runs; ignored", this);
    return;
  }
  _isFightRunning = true;
  engine::Debug::Log("InitializeFight: the fight itself is not built yet", this);
}

void FightManager::CleanFight() { _isFightRunning = false; }

}  // namespace game
