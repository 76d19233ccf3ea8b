#pragma once
// The fight orchestration (reached as GAME->currentMapManager->fightManager): the live lists of both sides,
// the random target pickers and the death reports. Stand-in until the fight orchestration lands: the lists,
// the pickers and the removal from the list work; the re-targeting and the end of the fight do not yet.
#include <vector>

#include "game/Utils/QBBehaviour.h"

namespace game {

class Creature;
class Enemy;

class FightManager : public QBBehaviour {
 public:
  using CreatureList = std::vector<engine::Ref<Creature>>;

  std::vector<engine::Ref<Enemy>> enemies;  // the live enemies of the running fight
  CreatureList* creatures = nullptr;        // the laboratory's stack list while a fight runs; none before

  // A uniformly random member of the list; none when it is empty.
  Enemy* GetEnemyTarget() const;
  Creature* GetCreatureTarget() const;
  // An enemy died: it leaves enemies (first occurrence).
  void RemoveEnemy(Enemy* enemy);

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
