#include "game/Utils/ResourcesManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "fennick/Abstracts/AResourcesManager.h"
#include "game/Map/Map.h"
#include "game/Map/Money.h"
#include "game/Utils/DataManager.h"

namespace game {

static const bool registered = engine::RegisterComponent<ResourcesManager>("ResourcesManager", -1);

const std::string ResourcesManager::PATH_MAP = "Maps/";

void ResourcesManager::VisitFields(engine::FieldVisitor& v) {
  v.Field("ignoreFirstMapRandom", ignoreFirstMapRandom);
  v.Field("numberMaps", numberMaps);
  v.Field("moneyPref", moneyPref);
}

void ResourcesManager::Awake() {
  QBBehaviour::Awake();
  if (numberMaps < 0) numberMaps = 0;
  _maps.assign(static_cast<size_t>(numberMaps), engine::Template<Map>());
  RESOURCESMANAGER = this;
}

engine::Template<Map> ResourcesManager::GetMap() {
  if (mapLast) return mapLast;
  const int count = static_cast<int>(_maps.size());
  if (count == 0) {
    engine::Debug::LogError("ResourcesManager: numberMaps is 0; no level map can be chosen");
    return {};
  }
  DataManager* data = DATAMANAGER.Get();
  int level = data ? data->GetLevel() : DataManager::DEFAULT_LEVEL;
  int n = level - 1;
  if (n < 0) {
    engine::Debug::LogError("ResourcesManager: stored level " + std::to_string(level) + " is below 1; using the first map");
    n = 0;
  }
  if (n >= count) {
    int lowest = ignoreFirstMapRandom;
    if (lowest < 0 || lowest >= count) {
      engine::Debug::LogError("ResourcesManager: ignoreFirstMapRandom " + std::to_string(ignoreFirstMapRandom) +
                              " is outside the " + std::to_string(count) + " maps; drawing from all of them");
      lowest = 0;
    }
    n = engine::Random::Range(lowest, count);
  }
  mapLast = _GetMap(n);
  return mapLast;
}

engine::Template<Map> ResourcesManager::_GetMap(int num) {
  const int count = static_cast<int>(_maps.size());
  if (count == 0) return {};
  int i = num % count;
  if (i < 0) i += count;
  engine::Template<Map>& entry = _maps[static_cast<size_t>(i)];
  if (!entry) {
    std::string path = PATH_MAP + "Map" + std::to_string(i);
    entry = engine::Template<Map>(fennick::AResourcesManager::Load<engine::TemplateAsset>(path));
    entry.path = path;
  }
  return entry;
}

void ResourcesManager::SpawnDroppedMoney(const engine::Vector3& position) {
  if (!moneyPref) return;
  engine::GameObject* coin = engine::Instantiate(moneyPref, position, engine::Quaternion(1, 0, 0, 0));
  Money* money = coin ? coin->GetComponent<Money>() : nullptr;
  if (!money) {
    if (coin) engine::Debug::LogError("Coin template '" + moneyPref.path + "' has no Money at its root", this);
    return;
  }
  money->isJump = true;
  money->isGoToPlayer = true;
}

}  // namespace game
