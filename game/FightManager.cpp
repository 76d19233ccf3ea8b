#include "game/FightManager.h"

#include <algorithm>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "game/Cam.h"
#include "game/FightZone.h"
#include "game/Game.h"
#include "game/Laboratory/Gate.h"
#include "game/Laboratory/Laboratory.h"
#include "game/Laboratory/LaboratoryTitan.h"
#include "game/Laboratory/WorldButton.h"
#include "game/Map/MapManager.h"
#include "game/Menus/MenuGame.h"
#include "game/PNJ/Creature.h"
#include "game/PNJ/Enemy.h"
#include "game/PNJ/FighterTools.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/ResourcesManager.h"

namespace game {

static const bool registered = engine::RegisterComponent<FightManager>("FightManager");

namespace {

// A uniformly random live member; one draw when any is live.
template <class T>
T* PickLive(const std::vector<engine::Ref<T>>& list) {
  const auto live = std::count_if(list.begin(), list.end(), [](const engine::Ref<T>& r) {
    return FighterTools::IsLive(r.Get());
  });
  if (live == 0) return nullptr;
  int k = engine::Random::Range(0, static_cast<int>(live));
  for (const engine::Ref<T>& r : list)
    if (T* t = r.Get(); FighterTools::IsLive(t) && k-- == 0) return t;
  return nullptr;
}

template <class T>
void EraseFirst(std::vector<engine::Ref<T>>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

}  // namespace

void FightManager::VisitFields(engine::FieldVisitor& v) {
  v.Field("fightZones", fightZones);
  v.Field("timeBeforeStartFight", timeBeforeStartFight);
}

FightManager* FightManager::Current() {
  Game* g = GAME.Get();
  MapManager* maps = g ? g->currentMapManager.Get() : nullptr;
  return maps ? maps->fightManager.Get() : nullptr;
}

void FightManager::Start() {
  Game* g = GAME.Get();
  MapManager* maps = g ? g->currentMapManager.Get() : nullptr;
  _laboratory = maps ? maps->laboratory.Get() : nullptr;
  SetFightZoneSkin();
}

void FightManager::SetFightZoneSkin() {
  for (const engine::Ref<FightZone>& ref : fightZones)
    if (FightZone* zone = ref.Get()) zone->gameObject->SetActive(false);
  _currentFightZone = nullptr;
  if (fightZones.empty()) {
    engine::Debug::LogError("FightManager '" + gameObject->name + "' has no fightZones; no fight can start", this);
    return;
  }
  _currentFightZone = fightZones[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(fightZones.size())))];
  if (FightZone* zone = _currentFightZone.Get())
    zone->gameObject->SetActive(true);
  else
    engine::Debug::LogError("FightManager '" + gameObject->name + "' picked an arena that is not set", this);
}

void FightManager::InitializeFight() {
  if (_isFightRunning) {
    engine::Debug::LogWarning("InitializeFight while a fight runs; ignored", this);
    return;
  }
  if (!_laboratory) {
    engine::Debug::LogError("FightManager '" + gameObject->name + "' has no laboratory; no fight starts", this);
    return;
  }
  SetFightZoneSkin();
  if (!_currentFightZone) return;  // logged by SetFightZoneSkin
  _isFightRunning = true;
  TakeFightPosition();
  SpawnEnemies();
  if (WorldButton* button = _laboratory->worldButton.Get()) button->ResetButton();
  _orderToAttack = InvokeCallback(timeBeforeStartFight, [this] {
    _orderToAttack = 0;
    EnemiesGoToFight();
    CreaturesGoToFight();
  });
  Game* g = GAME.Get();
  if (MenuGame* hud = g ? g->menuGame.Get() : nullptr)
    if (engine::GameObject* toggle = hud->bToggleCamera.Get()) toggle->SetActive(true);
  if (Cam* c = CAM.Get()) c->EnableFightCamera(true);
}

void FightManager::TakeFightPosition() {
  Laboratory* lab = _laboratory.Get();
  if (!lab) return;
  if (Gate* gate = lab->gate.Get()) gate->Open();
  FightZone* zone = _currentFightZone.Get();
  std::vector<engine::Ref<engine::Transform>> positions;
  if (zone) positions = zone->playerTargets;
  creatures = &lab->creatures;
  _takePosition = InvokeCallback(kTakePositionDelay, [this, positions] {
    _takePosition = 0;
    if (!creatures) return;
    const CreatureList snapshot = *creatures;
    for (size_t i = 0; i < snapshot.size() && i < positions.size(); ++i)
      if (Creature* c = snapshot[i].Get()) c->GoToTarget(positions[i].Get());
  });
}

void FightManager::SpawnEnemies() {
  FightZone* zone = _currentFightZone.Get();
  ResourcesManager* tables = RESOURCESMANAGER.Get();
  if (!zone || !tables) return;
  const ResourcesManager::EnemyList& wave = tables->GetEnemyListOfCurrentLevel(0);
  const size_t count = std::min(wave.size(), zone->enemyTargets.size());
  if (wave.size() > zone->enemyTargets.size()) {
    DataManager* data = DATAMANAGER.Get();
    engine::Debug::LogError("The wave of level " + std::to_string(data ? data->GetLevel() : 0) + " has " +
                                std::to_string(wave.size()) + " enemies but arena '" + zone->gameObject->name +
                                "' has " + std::to_string(zone->enemyTargets.size()) + " enemy positions; spawning " +
                                std::to_string(count),
                            this);
  }
  for (size_t i = 0; i < count; ++i) {
    engine::Transform* at = zone->enemyTargets[i].Get();
    if (!at) {
      engine::Debug::LogError("Arena '" + zone->gameObject->name + "' has no enemy position " + std::to_string(i), this);
      continue;
    }
    Enemy* enemy = engine::Instantiate(wave[i], at->position(), at->rotation());
    if (!enemy) continue;  // logged by Instantiate
    FighterTools::PlayFx("Poof", enemy->transform->position(), 1);
    enemies.emplace_back(enemy);
  }
}

Enemy* FightManager::GetEnemyTarget() const { return PickLive(enemies); }

Creature* FightManager::GetCreatureTarget() const { return creatures ? PickLive(*creatures) : nullptr; }

void FightManager::CreaturesGoToFight() {
  if (!creatures) return;
  const CreatureList snapshot = *creatures;
  for (const engine::Ref<Creature>& ref : snapshot) {
    Creature* c = ref.Get();
    if (!c) continue;
    c->SetFightOn();
    c->GoToFight();
  }
}

void FightManager::EnemiesGoToFight() {
  const EnemyList snapshot = enemies;
  for (const engine::Ref<Enemy>& ref : snapshot)
    if (Enemy* e = ref.Get()) e->GoToFight();
}

void FightManager::RemoveEnemy(Enemy* enemy) {
  EraseFirst(enemies, enemy);
  CreaturesGoToFight();
  if (!enemies.empty() || !_isFightRunning || _win != 0) return;
  _win = InvokeCallback(kWinDelay, [] {
    if (Game* g = GAME.Get()) g->Win();
  });
  if (creatures) {
    const CreatureList snapshot = *creatures;
    for (const engine::Ref<Creature>& ref : snapshot)
      if (Creature* c = ref.Get()) c->SetAnimationWin();
  }
}

void FightManager::RemoveCreature(Creature* creature) {
  if (creatures) EraseFirst(*creatures, creature);
  EnemiesGoToFight();
  if (creatures && !creatures->empty()) {
    CreaturesGoToFight();
    return;
  }
  if (Game* g = GAME.Get()) g->Lose();
  const EnemyList snapshot = enemies;
  for (const engine::Ref<Enemy>& ref : snapshot)
    if (Enemy* e = ref.Get()) e->SetAnimationWin();
}

void FightManager::CleanFight() {
  for (engine::RoutineId id : {_takePosition, _orderToAttack, _win}) StopRoutine(id);
  _takePosition = _orderToAttack = _win = 0;
  for (const engine::Ref<Enemy>& ref : enemies)
    if (Enemy* e = ref.Get()) engine::Destroy(e->gameObject);
  enemies.clear();
  if (creatures) {
    for (const engine::Ref<Creature>& ref : *creatures)
      if (Creature* c = ref.Get()) engine::Destroy(c->gameObject);
    creatures->clear();
  }
  Game* g = GAME.Get();
  MapManager* maps = g ? g->currentMapManager.Get() : nullptr;
  if (LaboratoryTitan* titan = maps ? maps->laboratoryTitan.Get() : nullptr) {
    titan->ClearTitan();
    titan->SpawnTitan();
  }
  _isFightRunning = false;
}

}  // namespace game
