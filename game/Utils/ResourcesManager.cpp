/*
 * Chooses the template or colour that fits the stored level, the plugged ingredients or a faculty,
 * mostly through constant tables of pointers to members. Awake must run before maps are asked for,
 * because it sizes the cache that _GetMap fills one entry at a time. The level is read from the
 * data manager when needed, while mapLast holds a map choice across calls until it is cleared.
 * Where nothing fits or a template is not set, the answer is an empty template, and a missing
 * palette gives transparent black, so callers must be ready for both.
 */
#include "game/Utils/ResourcesManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "fennick/Abstracts/AResourcesManager.h"
#include "game/Game.h"
#include "game/Map/Map.h"
#include "game/PNJ/Creature.h"
#include "game/PNJ/Enemy.h"
#include "game/Tools/ColorTools.h"
#include "game/Utils/DataManager.h"

namespace game {

// The initialiser is run for its side effect during static initialisation; nothing reads the
// variable.
static const bool registered = engine::RegisterComponent<ResourcesManager>("ResourcesManager", -1);

// Built during static initialisation, so static initialisers in other source files must not rely
// on it.
const std::string ResourcesManager::PATH_MAP = "Maps/";

using RM = ResourcesManager;

// In field order; the creature table below names the same members.
const std::array<RM::CreatureField, 20> RM::CREATURE_FIELDS = {{
    {"ForceHuman", &RM::ForceHuman},
    {"SpeedHuman", &RM::SpeedHuman},
    {"LifeHuman", &RM::LifeHuman},
    {"SpeedForceHuman", &RM::SpeedForceHuman},
    {"SpeedLifeHuman", &RM::SpeedLifeHuman},
    {"ForceLifeHuman", &RM::ForceLifeHuman},
    {"ForceDino", &RM::ForceDino},
    {"SpeedDino", &RM::SpeedDino},
    {"LifeDino", &RM::LifeDino},
    {"BasicDino", &RM::BasicDino},
    {"ForceMonster", &RM::ForceMonster},
    {"SpeedMonster", &RM::SpeedMonster},
    {"LifeMonster", &RM::LifeMonster},
    {"BasicMonster", &RM::BasicMonster},
    {"DinoMonster", &RM::DinoMonster},
    {"Robot", &RM::Robot},
    {"Titan", &RM::Titan},
    {"SolarFire", &RM::SolarFire},
    {"SolarWater", &RM::SolarWater},
    {"SolarLeaf", &RM::SolarLeaf},
}};

// Wave i + 1 at index i.
const std::array<RM::EnemyList RM::*, RM::NUMBER_ENEMY_LISTS> RM::ENEMY_LISTS = {
    &RM::enemyListLevel1,  &RM::enemyListLevel2,  &RM::enemyListLevel3,  &RM::enemyListLevel4,
    &RM::enemyListLevel5,  &RM::enemyListLevel6,  &RM::enemyListLevel7,  &RM::enemyListLevel8,
    &RM::enemyListLevel9,  &RM::enemyListLevel10, &RM::enemyListLevel11, &RM::enemyListLevel12,
    &RM::enemyListLevel13, &RM::enemyListLevel14, &RM::enemyListLevel15, &RM::enemyListLevel16,
    &RM::enemyListLevel17, &RM::enemyListLevel18, &RM::enemyListLevel19, &RM::enemyListLevel20,
    &RM::enemyListLevel21, &RM::enemyListLevel22, &RM::enemyListLevel23, &RM::enemyListLevel24,
    &RM::enemyListLevel25, &RM::enemyListLevel26, &RM::enemyListLevel27, &RM::enemyListLevel28,
    &RM::enemyListLevel29, &RM::enemyListLevel30,
};

// The strings are the keys the visitor sees, so a renamed key no longer matches data written under
// the old one. mapLast and _maps are run-time state and are not visited.
void ResourcesManager::VisitFields(engine::FieldVisitor& v) {
  v.Field("ignoreFirstMapRandom", ignoreFirstMapRandom);
  v.Field("numberMaps", numberMaps);
  // The table is static and holds member pointers, so this-> picks the field of this object. A
  // creature left out of the table would be neither visited here nor named in GetCreature's error.
  for (const CreatureField& f : CREATURE_FIELDS) v.Field(f.name, this->*f.member);
  // Keys count from 1 and indexes from 0: i = 0 visits enemyListLevel1, i = 29 visits
  // enemyListLevel30.
  for (size_t i = 0; i < ENEMY_LISTS.size(); ++i)
    v.Field("enemyListLevel" + std::to_string(i + 1), this->*ENEMY_LISTS[i]);
  v.Field("moneyPref", moneyPref);
  v.Field("moneyToGivePref", moneyToGivePref);
  v.Field("floatingTextMoneyPref", floatingTextMoneyPref);
  v.Field("floatingTextDamagePref", floatingTextDamagePref);
}

void ResourcesManager::Awake() {
  QBBehaviour::Awake();
  // A negative count would become a huge size_t in the cast below and make assign throw.
  if (numberMaps < 0) numberMaps = 0;
  // Creates empty slots only; each map is loaded when _GetMap first needs it.
  _maps.assign(static_cast<size_t>(numberMaps), engine::Template<Map>());
  RESOURCESMANAGER = this;
}

engine::Template<Map> ResourcesManager::GetMap() {
  // Keeps a random draw stable: without this, two calls on the same level could answer different
  // maps. A changed level has no effect until mapLast is cleared.
  if (mapLast) return mapLast;
  const int count = static_cast<int>(_maps.size());
  if (count == 0) {
    engine::Debug::LogError("ResourcesManager: numberMaps is 0; no level map can be chosen");
    return {};
  }
  int level = StoredLevel();
  // Levels count from 1 and map indexes from 0, so level 1 is Map0.
  int n = level - 1;
  if (n < 0) {
    engine::Debug::LogError("ResourcesManager: stored level " + std::to_string(level) + " is below 1; using the first map");
    n = 0;
  }
  // With 10 maps, level 10 gives n = 9 and uses the last map, while level 11 gives n = 10 and
  // comes here.
  if (n >= count) {
    int lowest = ignoreFirstMapRandom;
    // A lowest index equal to count is refused too, as no map would be left to draw.
    if (lowest < 0 || lowest >= count) {
      engine::Debug::LogError("ResourcesManager: ignoreFirstMapRandom " + std::to_string(ignoreFirstMapRandom) +
                              " is outside the " + std::to_string(count) + " maps; drawing from all of them");
      lowest = 0;
    }
    n = engine::Random::Range(lowest, count);
  }
  // If this comes back empty, the next call chooses again, with a new draw when past the last map.
  mapLast = _GetMap(n);
  return mapLast;
}

engine::Template<Map> ResourcesManager::_GetMap(int num) {
  const int count = static_cast<int>(_maps.size());
  // Also keeps the remainder below from dividing by zero.
  if (count == 0) return {};
  int i = num % count;
  // A C++ remainder takes the sign of num: with 10 maps, -1 stays -1 and becomes 9 here, while 12
  // has already become 2.
  if (i < 0) i += count;
  // A reference, so the load below fills the cache and not a copy.
  engine::Template<Map>& entry = _maps[static_cast<size_t>(i)];
  if (!entry) {
    std::string path = PATH_MAP + "Map" + std::to_string(i);
    entry = engine::Template<Map>(fennick::AResourcesManager::Load<engine::TemplateAsset>(path));
    // Set after the assignment, which replaces the whole entry.
    entry.path = path;
  }
  return entry;
}

// Keeps no copy, so a level raised between two calls shows in the next one.
int ResourcesManager::StoredLevel() const {
  DataManager* data = DATAMANAGER.Get();
  return data ? data->GetLevel() : DataManager::DEFAULT_LEVEL;
}

const RM::EnemyList& ResourcesManager::GetEnemyListOfCurrentLevel(int level) {
  if (level == 0) level = StoredLevel();
  // Past the last wave the stored level picks one of 25..29; any int lands in 21..29, so this is one step.
  if (level < 1 || level > NUMBER_ENEMY_LISTS) level = StoredLevel() % 5 + 25;
  // level is now within 1 to 30. Stored level 32, for example, became 32 % 5 + 25 = 27, which
  // reads index 26, enemyListLevel27.
  return this->*ENEMY_LISTS[static_cast<size_t>(level - 1)];
}

// Both lists are reduced to counts, so order does not matter but duplicates do. Each branch only
// picks a field, which lets one check at the end handle an unset template for all of them.
RM::CreatureTemplate ResourcesManager::GetCreature(const std::vector<FacultyType>& facultyTypes,
                                                   const std::vector<DnaType>& dnaTypes) {
  int force = 0, speed = 0, life = 0, fire = 0, water = 0, leaf = 0;
  for (FacultyType f : facultyTypes) {
    switch (f) {
      case FacultyType::Force: ++force; break;
      case FacultyType::Speed: ++speed; break;
      case FacultyType::Life: ++life; break;
      case FacultyType::Fire: ++fire; break;
      case FacultyType::Water: ++water; break;
      case FacultyType::Leaf: ++leaf; break;
      default: break;  // Placebo, the combined faculties and Money weigh nothing
    }
  }
  int dino = 0, monster = 0;
  // Other kinds are not counted, so a list holding just Animal is treated as no DNA.
  for (DnaType d : dnaTypes) {
    if (d == DnaType::Dino) ++dino;
    if (d == DnaType::Monster) ++monster;
  }

  CreatureTemplate RM::*chosen = nullptr;
  // A single Fire, Water or Leaf decides alone, whatever the DNA: Fire with two Monster still
  // gives SolarFire. Between them the order of the tests decides, so Water with Leaf gives
  // SolarWater.
  if (fire > 0) {
    chosen = &RM::SolarFire;
  } else if (water > 0) {
    chosen = &RM::SolarWater;
  } else if (leaf > 0) {
    chosen = &RM::SolarLeaf;
  } else {
    // The values are the column numbers of TABLE, so both must keep the same order. Force with
    // Life and no DNA is column 4 of row 0, ForceLifeHuman.
    enum Mix { ForceOnly, SpeedOnly, LifeOnly, ForceSpeed, ForceLife, SpeedLife, Other, MIX_COUNT };
    // Counts must match exactly: two Force, no faculty at all, or all three together end up as
    // Other.
    auto is = [&](int f, int s, int l) { return force == f && speed == s && life == l; };
    const Mix mix = is(1, 0, 0)   ? ForceOnly
                    : is(0, 1, 0) ? SpeedOnly
                    : is(0, 0, 1) ? LifeOnly
                    : is(1, 1, 0) ? ForceSpeed
                    : is(1, 0, 1) ? ForceLife
                    : is(0, 1, 1) ? SpeedLife
                                  : Other;
    // Rows: no DNA; one Dino; one Monster with one Dino; one Monster with no Dino or two or more.
    static constexpr CreatureTemplate RM::*TABLE[4][MIX_COUNT] = {
        {&RM::ForceHuman, &RM::SpeedHuman, &RM::LifeHuman, &RM::SpeedForceHuman, &RM::ForceLifeHuman,
         &RM::SpeedLifeHuman, &RM::ForceHuman},
        {&RM::ForceDino, &RM::SpeedDino, &RM::LifeDino, &RM::BasicDino, &RM::BasicDino, &RM::BasicDino,
         &RM::BasicDino},
        {&RM::ForceMonster, &RM::SpeedMonster, &RM::LifeMonster, &RM::BasicMonster, &RM::BasicMonster,
         &RM::BasicMonster, &RM::DinoMonster},
        {&RM::ForceMonster, &RM::SpeedMonster, &RM::LifeMonster, &RM::BasicMonster, &RM::BasicMonster,
         &RM::BasicMonster, &RM::BasicMonster},
    };
    int row = -1;
    // The order matters: one Monster with one Dino must be caught before the last test, which
    // takes one Monster with any other Dino count. Those two rows differ only under Other,
    // DinoMonster against BasicMonster.
    if (monster == 0 && dino == 0) row = 0;
    else if (monster == 0 && dino == 1) row = 1;
    else if (monster == 1 && dino == 1) row = 2;
    else if (monster == 1) row = 3;
    // Leaves without a log, unlike an unset template, and keeps -1 from indexing TABLE.
    if (row < 0) return {};  // two or more Dino without a Monster, or two or more Monster
    chosen = TABLE[row][mix];
  }

  const CreatureTemplate& t = this->*chosen;
  if (!t) {
    // Turns the member pointer back into a field name for the message; the search runs only on
    // failure.
    for (const CreatureField& f : CREATURE_FIELDS)
      if (f.member == chosen)
        engine::Debug::LogError(std::string("ResourcesManager: creature template '") + f.name +
                                    "' is not set" + (t.path.empty() ? "" : " ('" + t.path + "' was not found)"),
                                this);
    return {};
  }
  return t;
}

// Values are shared, Speed with ForceLife and Life with SpeedLife, so a faculty cannot be told
// from its value. Force gets 0 through the default.
float ResourcesManager::GetAttackAnimationValue(FacultyType facultyType) {
  switch (facultyType) {
    case FacultyType::Speed: return 1;
    case FacultyType::Life: return 2;
    case FacultyType::SpeedForce: return 3;
    case FacultyType::SpeedLife: return 2;
    case FacultyType::ForceLife: return 1;
    default: return 0;
  }
}

// A missing game and a missing colour tool end in the same log line, repeated on each failing
// call. The value serves only the message.
const ColorTools* ResourcesManager::Palette(const char* kind, int value) const {
  Game* g = GAME.Get();
  if (const ColorTools* colors = g ? g->colorTool.Get() : nullptr) return colors;
  engine::Debug::LogError(std::string("ResourcesManager: no colour tool on the game for the ") + kind + " colour " +
                              std::to_string(value) + "; answering transparent black",
                          this);
  return nullptr;
}

engine::Color ResourcesManager::GetFacultyTypeColor(FacultyType facultyType) {
  const ColorTools* colors = Palette("faculty", static_cast<int>(facultyType));
  return colors ? FacultyTypeColor(*colors, facultyType) : engine::Color::Clear();
}

engine::Color ResourcesManager::GetDnaTypeColor(DnaType dnaType) {
  const ColorTools* colors = Palette("DNA", static_cast<int>(dnaType));
  return colors ? DnaTypeColor(*colors, dnaType) : engine::Color::Clear();
}

engine::Color ResourcesManager::FacultyTypeColor(const ColorTools& colors, FacultyType facultyType) {
  // Fire, Water, Leaf and the combined faculties take the grey default.
  switch (facultyType) {
    case FacultyType::Force: return colors.blue;
    case FacultyType::Speed: return colors.green;
    case FacultyType::Life: return colors.red;
    default: return colors.grey;
  }
}

engine::Color ResourcesManager::DnaTypeColor(const ColorTools& colors, DnaType dnaType) {
  switch (dnaType) {
    case DnaType::Dino: return colors.brown;
    // Animal has its own colour although GetCreature does not count it.
    case DnaType::Animal: return colors.pink;
    case DnaType::Monster: return colors.purpule;
    default: return colors.grey;
  }
}

void ResourcesManager::SpawnDroppedMoney(const engine::Vector3& position) {
  // Without a coin template nothing is spawned and nothing is logged.
  if (!moneyPref) return;
  engine::Instantiate(moneyPref, position, engine::Quaternion(1, 0, 0, 0));
}

}  // namespace game
