#pragma once
// The game's templates and the tables that choose between them: the level map of a level (loaded by
// resource path "Maps/Map" + index and cached), the enemy wave of a level, the creature released for a
// set of plugged ingredients, the attack-animation value of a faculty and the fluid colour of a faculty or
// DNA kind; and the coin and floating-text templates.
#include <array>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/TemplateAsset.h"
#include "game/Utils/DnaType.h"
#include "game/Utils/FacultyType.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class Map;
class ColorTools;
class Creature;
class Enemy;

class ResourcesManager : public QBBehaviour {
 public:
  using CreatureTemplate = engine::Template<Creature>;
  using EnemyList = std::vector<engine::Template<Enemy>>;

  static const std::string PATH_MAP;  // "Maps/"
  static constexpr int NUMBER_ENEMY_LISTS = 30;

  int ignoreFirstMapRandom = 0;  // lowest map index of the random choice past the last map
  int numberMaps = 0;            // level-map templates Maps/Map0 .. Map{numberMaps-1}
  engine::Template<Map> mapLast;  // the template chosen last; cleared by a win

  // The fighters; Robot and Titan are also read through GetRobot() and GetTitan().
  CreatureTemplate ForceHuman, SpeedHuman, LifeHuman, SpeedForceHuman, SpeedLifeHuman, ForceLifeHuman;
  CreatureTemplate ForceDino, SpeedDino, LifeDino, BasicDino;
  CreatureTemplate ForceMonster, SpeedMonster, LifeMonster, BasicMonster, DinoMonster;
  CreatureTemplate Robot, Titan;
  CreatureTemplate SolarFire, SolarWater, SolarLeaf;

  // The enemy wave of levels 1 to 30, in spawn order.
  EnemyList enemyListLevel1, enemyListLevel2, enemyListLevel3, enemyListLevel4, enemyListLevel5,
      enemyListLevel6, enemyListLevel7, enemyListLevel8, enemyListLevel9, enemyListLevel10, enemyListLevel11,
      enemyListLevel12, enemyListLevel13, enemyListLevel14, enemyListLevel15, enemyListLevel16,
      enemyListLevel17, enemyListLevel18, enemyListLevel19, enemyListLevel20, enemyListLevel21,
      enemyListLevel22, enemyListLevel23, enemyListLevel24, enemyListLevel25, enemyListLevel26,
      enemyListLevel27, enemyListLevel28, enemyListLevel29, enemyListLevel30;

  engine::Template<engine::GameObject> moneyPref;               // coin pickup
  engine::Template<engine::GameObject> moneyToGivePref;         // coin flown to a pay pad
  engine::Template<engine::GameObject> floatingTextMoneyPref;   // money text
  engine::Template<engine::GameObject> floatingTextDamagePref;  // damage text

  // The level-map template of the stored level (empty, logged, when none can be had).
  engine::Template<Map> GetMap();
  // The template of map index num modulo the map count, loaded on first use.
  engine::Template<Map> _GetMap(int num);

  // The enemy wave of level (0: the stored level). Past level 30 the waves 25 to 29 repeat, chosen by the
  // stored level modulo 5 (not by the argument).
  const EnemyList& GetEnemyListOfCurrentLevel(int level);
  // The creature released for these plugged faculties and DNA kinds; empty when the DNA kinds make none
  // (two or more Dino without a Monster, or two or more Monster). A chosen template that is not set is
  // logged with its field name and answered empty.
  CreatureTemplate GetCreature(const std::vector<FacultyType>& facultyTypes, const std::vector<DnaType>& dnaTypes);
  // The value written to a fighter's attack animation parameter for its faculty.
  static float GetAttackAnimationValue(FacultyType facultyType);
  // The fluid colour of a faculty (blue, green, red, else grey) and of a DNA kind (brown, pink, purpule,
  // else grey), from GAME's colour tool; transparent black, logged, when there is none.
  engine::Color GetFacultyTypeColor(FacultyType facultyType);
  engine::Color GetDnaTypeColor(DnaType dnaType);
  // The same choices on a given palette.
  static engine::Color FacultyTypeColor(const ColorTools& colors, FacultyType facultyType);
  static engine::Color DnaTypeColor(const ColorTools& colors, DnaType dnaType);
  const CreatureTemplate& GetRobot() const { return Robot; }
  const CreatureTemplate& GetTitan() const { return Titan; }

  // Coin dropped at position (used by the progress store's money drop).
  void SpawnDroppedMoney(const engine::Vector3& position);

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;

 private:
  struct CreatureField {
    const char* name;
    CreatureTemplate ResourcesManager::*member;
  };
  static const std::array<CreatureField, 20> CREATURE_FIELDS;
  static const std::array<EnemyList ResourcesManager::*, NUMBER_ENEMY_LISTS> ENEMY_LISTS;

  // The stored level (the default level without a progress store).
  int StoredLevel() const;
  // GAME's colour tool; nullptr, logged with the kind and value asked for, when there is none.
  const ColorTools* Palette(const char* kind, int value) const;

  std::vector<engine::Template<Map>> _maps;
};

}  // namespace game
