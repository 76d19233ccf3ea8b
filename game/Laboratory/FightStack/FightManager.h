#pragma once
// The fight orchestration, reached as GAME->currentMapManager->fightManager. Only the entries that the HUD
// and the result menus call exist here so far; the fight itself (arenas, waves, targeting, win and loss)
// comes with the fights. A fight runs from InitializeFight to CleanFight.
#include "game/Utils/QBBehaviour.h"

namespace game {

class FightManager : public QBBehaviour {
 public:
  // Starts a fight; ignored while one runs.
  void InitializeFight();
  // Ends the fight: its fighters go, a pending win is dropped, and no fight runs any more.
  void CleanFight();
  // A fight was started and not yet cleaned up.
  bool IsFightRunning() const { return _isFightRunning; }

 private:
  bool _isFightRunning = false;
};

}  // namespace game
