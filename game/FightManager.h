#pragma once
// The fights, reached as GAME->currentMapManager->fightManager (outside the level map, so it outlives map
// rebuilds). A fight sends every creature of the laboratory's stack against the current level's enemy wave
// in a random arena, re-targets both sides on every death, and ends the level: won 3 s after the last enemy
// falls, lost at once when the last creature falls. The win and lose menus (and going back home while a
// fight runs) clean it up.
//
// A fight runs from InitializeFight to CleanFight, the 3 s before the win included; a second start while
// one runs is ignored. CleanFight drops the fight's pending steps (the move to the start positions, the
// order to attack, the win), so none of them reaches a later level.
//
// The fight's creature list is the laboratory's stack list itself: a creature that dies leaves the stack,
// and one that joins the stack during a fight joins the fight at the next re-targeting. Both lists change
// while their members are called (a death inside a re-targeting, a loss that rebuilds the map inside an
// enemy's attack event), so every walk over them goes over a copy.
//
// Arena data errors are answered neutrally and logged: with no arena no fight starts; a wave longer than the
// arena's enemy positions spawns as many enemies as there are positions.
#include <vector>

#include "engine/Component.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class Creature;
class Enemy;
class FightZone;
class Laboratory;

class FightManager : public QBBehaviour {
 public:
  using EnemyList = std::vector<engine::Ref<Enemy>>;
  using CreatureList = std::vector<engine::Ref<Creature>>;

  static constexpr float kTakePositionDelay = 1;  // seconds from the start to the move to the start positions
  static constexpr float kWinDelay = 3;           // seconds from the last enemy's death to the win

  std::vector<engine::Ref<FightZone>> fightZones;  // the arenas
  EnemyList enemies;                // the live enemies of the running fight
  CreatureList* creatures = nullptr;  // the laboratory's stack list itself from the first fight on; none before
  float timeBeforeStartFight = 0;   // seconds from the start to the order to attack

  // The map registry's fight manager, or none.
  static FightManager* Current();

  FightZone* currentFightZone() const { return _currentFightZone.Get(); }

  // Starts a fight (the HUD's fight button): a new random arena, the gate open, the creatures to their
  // start positions after 1 s, the wave spawned, the floor button disarmed, the order to attack after
  // timeBeforeStartFight, the fight view on. Ignored (logged) while a fight runs; no fight without an arena
  // or a laboratory.
  void InitializeFight();
  // Destroys every fighter of the fight (the creatures still stacked included), renews the titan and ends
  // the fight, dropping its pending steps.
  void CleanFight();
  // From InitializeFight to CleanFight.
  bool IsFightRunning() const { return _isFightRunning; }

  // A uniformly random live enemy / creature of the fight; none when there is none.
  Enemy* GetEnemyTarget() const;
  Creature* GetCreatureTarget() const;
  // A fighter died: out of its list, the other side (and for a creature both sides) re-targets; the last
  // enemy schedules the win and shows the creatures' win pose, the last creature loses the level and shows
  // the enemies' win pose.
  void RemoveEnemy(Enemy* enemy);
  void RemoveCreature(Creature* creature);
  // Every creature, in list order: SetFightOn, then GoToFight / every enemy: GoToFight.
  void CreaturesGoToFight();
  void EnemiesGoToFight();
  // Hides every arena and shows one picked at random (none, logged, without arenas).
  void SetFightZoneSkin();
  // The gate opens, the creature list becomes the stack's, and 1 s later creature i walks to start position i.
  void TakeFightPosition();
  // The level's wave at the arena's enemy positions, each with a "Poof".
  void SpawnEnemies();

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Ref<FightZone> _currentFightZone;
  engine::Ref<Laboratory> _laboratory;  // the map registry's, from the first frame
  bool _isFightRunning = false;
  engine::RoutineId _takePosition = 0, _orderToAttack = 0, _win = 0;
};

}  // namespace game
