#pragma once
// The game's templates and the tables that choose between them: the level map of a level (loaded by
// resource path "Maps/Map" + index and cached), and the coin templates.
#include <string>
#include <vector>

#include "engine/TemplateAsset.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class Map;

class ResourcesManager : public QBBehaviour {
 public:
  static const std::string PATH_MAP;  // "Maps/"

  int ignoreFirstMapRandom = 0;  // lowest map index of the random choice past the last map
  int numberMaps = 0;            // level-map templates Maps/Map0 .. Map{numberMaps-1}
  engine::Template<Map> mapLast;  // the template chosen last; cleared by a win
  engine::Template<engine::GameObject> moneyPref;  // coin pickup

  // The level-map template of the stored level (empty, logged, when none can be had).
  engine::Template<Map> GetMap();
  // The template of map index num modulo the map count, loaded on first use.
  engine::Template<Map> _GetMap(int num);

  // Coin dropped at position (used by the progress store's money drop).
  void SpawnDroppedMoney(const engine::Vector3& position);

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;

 private:
  std::vector<engine::Template<Map>> _maps;
};

}  // namespace game
