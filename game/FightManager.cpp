/*
 * Picks random fight targets from either side's list through the shared Pick and takes reported
 * enemies off the list that GetEnemyTarget draws from.
 */
#include "game/FightManager.h"

#include <algorithm>
#include <utility>

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "game/PNJ/Creature.h"
#include "game/PNJ/Enemy.h"

namespace game {

// Exists for the side effect of its initialiser, which registers the component type under this
// name.
static const bool registered = engine::RegisterComponent<FightManager>("FightManager");

template <class T>
static T* Pick(const std::vector<engine::Ref<T>>& list) {
  if (list.empty()) return nullptr;
  // Range leaves out its upper bound, so the index stays inside the list.
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))].Get();
}

Enemy* FightManager::GetEnemyTarget() const { return Pick(enemies); }

Creature* FightManager::GetCreatureTarget() const { return creatures ? Pick(*creatures) : nullptr; }

void FightManager::RemoveEnemy(Enemy* enemy) {
  auto it = std::find(enemies.begin(), enemies.end(), enemy);
  if (it != enemies.end()) enemies.erase(it);
  static bool told = false;
  // exchange returns the old flag while setting it, so the message is logged once per run,
  // whichever manager comes first.
  if (!std::exchange(told, true)) engine::Debug::Log("FightManager: re-targeting after a death is not wired yet", this);
}

void FightManager::VisitFields(engine::FieldVisitor&) {}

}  // namespace game
