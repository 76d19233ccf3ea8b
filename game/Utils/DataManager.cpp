/*
 * Reads and writes the player's stored progress: unlocked stations and their costs, planets,
 * levels, money, skins and the tutorial flag. The getters and setters go straight to ADataManager
 * under a string key, with a default for a key not stored yet, so no copy is held here that could
 * go stale. Stations share one table that gives each its key and its analytics event. Pausing,
 * quitting and Save raise onSave. A full unlock bar also drops money in the world through the
 * resources manager.
 */
#include "game/Utils/DataManager.h"

#include <algorithm>
#include <array>

#include "engine/ComponentRegistry.h"
#include "engine/World.h"
#include "fennick/Abstracts/ADataManager.h"
#include "fennick/AnalyticsManager.h"
#include "fennick/QBManager.h"
#include "game/Player/Player.h"
#include "game/Utils/ResourcesManager.h"

namespace game {

static const bool registered = engine::RegisterComponent<DataManager>("DataManager", -6);

using DM = fennick::ADataManager;

// These texts are the names under which progress is stored. Changing one makes existing players'
// values unreachable, and the getter falls back to its default.
const std::string DataManager::PUMP_FORCE = "PUMP_FORCE";
const std::string DataManager::PUMP_SPEED = "PUMP_SPEED";
const std::string DataManager::PUMP_LIFE = "PUMP_LIFE";
const std::string DataManager::PUMP_MONEY = "PUMP_MONEY";
const std::string DataManager::ELECTRIC_PUMP_FORCE = "ELECTRIC_PUMP_FORCE";
const std::string DataManager::ELECTRIC_PUMP_SPEED = "ELECTRIC_PUMP_SPEED";
const std::string DataManager::ELECTRIC_PUMP_LIFE = "ELECTRIC_PUMP_LIFE";
const std::string DataManager::TESLA_PUMP_FORCE = "TESLA_PUMP_FORCE";
const std::string DataManager::TESLA_PUMP_SPEED = "TESLA_PUMP_SPEED";
const std::string DataManager::TESLA_PUMP_LIFE = "TESLA_PUMP_LIFE";
const std::string DataManager::SOLAR_PUMP_FIRE = "SOLAR_PUMP_FIRE";
const std::string DataManager::SOLAR_PUMP_WATER = "SOLAR_PUMP_WATER";
const std::string DataManager::SOLAR_PUMP_LEAF = "SOLAR_PUMP_LEAF";
const std::string DataManager::PUMP_DINO = "PUMP_DINO";
const std::string DataManager::PUMP_MONSTER = "PUMP_MONSTER";
const std::string DataManager::OVITRON_V1 = "OVITRON_V1";
const std::string DataManager::OVITRON_V2 = "OVITRON_V2";
const std::string DataManager::OVITRON_ROBOT = "OVITRON_ROBOT";
const std::string DataManager::LABORATORY_ROBOTS = "LABORATORY_ROBOTS";
const std::string DataManager::LABORATORY_TITANS = "LABORATORY_TITANS";
const std::string DataManager::LABORATORY_SOLAR = "LABORATORY_SOLAR";
// The planets have no row in the station table: callers pass these keys to GetPlanet and
// SetPlanet, which send no event.
const std::string DataManager::PUMP_EARTH = "PUMP_EARTH";
const std::string DataManager::PUMP_JUPITER = "PUMP_JUPITER";
const std::string DataManager::PUMP_MARS = "PUMP_MARS";
const std::string DataManager::PUMP_MERCURE = "PUMP_MERCURE";
const std::string DataManager::PUMP_NEPTUNE = "PUMP_NEPTUNE";
const std::string DataManager::PUMP_SATURN = "PUMP_SATURN";
const std::string DataManager::PUMP_URANUS = "PUMP_URANUS";
const std::string DataManager::PUMP_VENUS = "PUMP_VENUS";
const std::string DataManager::LEVEL = "LEVEL";
const std::string DataManager::STACKLEVEL = "STACKLEVEL";
const std::string DataManager::TUTORIAL = "TUTORIAL";
const std::string DataManager::MONEY = "MONEY";
const std::string DataManager::DATETIME_FREE_MONEY = "DATETIME_FREE_MONEY";
const std::string DataManager::SKIN_EQUIP = "SKIN_EQUIP";
const std::string DataManager::SKIN_UNLOCK = "SKIN_UNLOCK";
const std::string DataManager::ASSISTANTE_VIEWED_ADS = "ASSISTANTE_VIEWED_ADS";
const std::string DataManager::MONEY_PROGRESS = "MONEY_PROGRESS";
const std::string DataManager::MONEY_LVL = "MONEY_LVL";

namespace {
// What a station needs for storage and analytics. key points at one of the constants above, so the
// text exists once; an empty event means the unlock is not reported.
struct StationInfo {
  const std::string* key;
  const char* event;
};
// Row order must match the Station enum, because the enum value is the index. The array has
// Station::Count rows, so a station added without a row still compiles but leaves a null key at
// the end, which StationKey would dereference. The table is built on the first call.
const std::array<StationInfo, static_cast<size_t>(Station::Count)>& Stations() {
  static const std::array<StationInfo, static_cast<size_t>(Station::Count)> table{{
      {&DataManager::PUMP_FORCE, "SetPumpForceUnlocked"},
      {&DataManager::PUMP_SPEED, "SetPumpSpeedUnlocked"},
      {&DataManager::PUMP_LIFE, "SetPumpLifeUnlocked"},
      {&DataManager::PUMP_MONEY, ""},
      {&DataManager::ELECTRIC_PUMP_FORCE, "SetElectricPumpForceUnlocked"},
      {&DataManager::ELECTRIC_PUMP_SPEED, "SetElectricPumpSpeedUnlocked"},
      {&DataManager::ELECTRIC_PUMP_LIFE, "SetElectricPumpLifeUnlocked"},
      {&DataManager::TESLA_PUMP_FORCE, "SetTeslaPumpForceUnlocked"},
      {&DataManager::TESLA_PUMP_SPEED, "SetTeslaPumpSpeedUnlocked"},
      {&DataManager::TESLA_PUMP_LIFE, "SetTeslaPumpLifeUnlocked"},
      {&DataManager::SOLAR_PUMP_FIRE, ""},
      {&DataManager::SOLAR_PUMP_WATER, ""},
      {&DataManager::SOLAR_PUMP_LEAF, ""},
      {&DataManager::PUMP_DINO, "SetPumpDinoUnlocked"},
      {&DataManager::PUMP_MONSTER, "SetPumpMonsterUnlocked"},
      {&DataManager::OVITRON_V1, "SetOvitronV1Unlocked"},
      {&DataManager::OVITRON_V2, "SetOvitronV2Unlocked"},
      {&DataManager::OVITRON_ROBOT, "SetOvitronRobotUnlocked"},
      {&DataManager::LABORATORY_ROBOTS, "SetLaboratoryRobotsUnlocked"},
      {&DataManager::LABORATORY_TITANS, "SetLaboratoryTitansUnlocked"},
      {&DataManager::LABORATORY_SOLAR, ""},
  }};
  return table;
}
}  // namespace

// s must be a real station, below Station::Count: the index is not checked.
const std::string& DataManager::StationKey(Station s) { return *Stations()[static_cast<size_t>(s)].key; }
const char* DataManager::StationEvent(Station s) { return Stations()[static_cast<size_t>(s)].event; }

void DataManager::Awake() {
  // The base call fills QBMANAGER, through which SendEvent finds the analytics manager.
  QBBehaviour::Awake();
  DATAMANAGER = this;
}

void DataManager::OnApplicationPause(bool paused) {
  // Raised only on going into the background, not on coming back, since a paused app may be ended
  // without a quit notification.
  if (paused) onSave.Invoke();
}

void DataManager::OnApplicationQuit() {
  onSave.Invoke();
  // The base call sets isQuitting, which makes OnDestroy skip the game's destroy hook.
  QBBehaviour::OnApplicationQuit();
}

void DataManager::SendEvent(const char* event) const {
  // The event goes first; with no analytics manager the flag is still stored.
  if (!event || !*event) return;
  if (fennick::QBManager* root = QBMANAGER.Get())
    if (fennick::AnalyticsManager* analytics = root->analyticsManager()) analytics->AddCustomEvent(event, 1);
}

bool DataManager::IsUnlocked(Station s) const { return DM::GetBool(StationKey(s), false); }
// Unlocking is one-way here, and each call sends the event again, even for a station already
// unlocked.
void DataManager::SetUnlocked(Station s) {
  SendEvent(StationEvent(s));
  DM::SetBool(StationKey(s), true);
}
// The cost lives beside the unlock flag under a suffixed key, for example PUMP_FORCE_COST; -1
// means that no cost has been stored.
int DataManager::GetCost(Station s) const { return DM::GetInt(StationKey(s) + "_COST", -1); }
void DataManager::SetCost(Station s, int value) { DM::SetInt(StationKey(s) + "_COST", value); }

bool DataManager::GetPlanet(const std::string& key) const { return DM::GetBool(key, false); }
void DataManager::SetPlanet(const std::string& key) { DM::SetBool(key, true); }

int DataManager::GetLevel() const { return DM::GetInt(LEVEL, DEFAULT_LEVEL); }
int DataManager::NextLevel() {
  int level = GetLevel() + 1;
  DM::SetInt(LEVEL, level);
  return level;
}
// Never goes below DEFAULT_LEVEL: called on that level, it stores and returns the same level.
int DataManager::PrevLevel() {
  int level = std::max(DEFAULT_LEVEL, GetLevel() - 1);
  DM::SetInt(LEVEL, level);
  return level;
}
// Counted apart from LEVEL, though both start at DEFAULT_LEVEL; NextLevel and PrevLevel leave it
// alone.
int DataManager::GetStackLevel() const { return DM::GetInt(STACKLEVEL, DEFAULT_LEVEL); }
int DataManager::NextStackLevel() {
  int level = GetStackLevel() + 1;
  DM::SetInt(STACKLEVEL, level);
  return level;
}
bool DataManager::IsTutorialFinished() const { return DM::GetBool(TUTORIAL, false); }
void DataManager::SetTutorialFinished() {
  SendEvent("SetTutorialFinished");
  DM::SetBool(TUTORIAL, true);
}
int DataManager::GetMoney() const { return DM::GetInt(MONEY, DEFAULT_MONEY); }
// A negative value lowers the balance. With 50 stored, AddMoney(-20) stores and returns 30.
int DataManager::AddMoney(int value) {
  int balance = GetMoney() + value;
  DM::SetInt(MONEY, balance);
  return balance;
}
// "0" stands for no date stored yet, so a caller must handle it before parsing. The setter keeps
// the text exactly as given.
std::string DataManager::GetLastFreeMoneyGetDateTime() const { return DM::GetString(DATETIME_FREE_MONEY, "0"); }
void DataManager::SetLastFreeMoneyGetDateTime(const std::string& strDateTime) {
  DM::SetString(DATETIME_FREE_MONEY, strDateTime);
}
int DataManager::GetSkinEquipped() const { return DM::GetInt(SKIN_EQUIP, 0); }
void DataManager::SetSkinEquipped(int id) { DM::SetInt(SKIN_EQUIP, id); }
// One flag for each skin, with the id appended to the key: skin 3 is stored under SKIN_UNLOCK3.
bool DataManager::IsSkinUnlocked(int id) const { return DM::GetBool(SKIN_UNLOCK + std::to_string(id), false); }
void DataManager::SetSkinUnlocked(int id) { DM::SetBool(SKIN_UNLOCK + std::to_string(id), true); }
// Starts at 1 rather than 0, so the first Add stores 2.
int DataManager::GetAssistanteViewedAddQty() const { return DM::GetInt(ASSISTANTE_VIEWED_ADS, 1); }
void DataManager::AddAssistanteViewedAddQty() { DM::SetInt(ASSISTANTE_VIEWED_ADS, GetAssistanteViewedAddQty() + 1); }
float DataManager::GetCurrentUnlockProgress() const { return DM::GetFloat(MONEY_PROGRESS, 0); }
// progress is the new total in percent, not an increment. 60 is just stored; 130 raises the money
// level by one, drops money five times and leaves the bar at 0, so the 30 above 100 is not carried
// over.
void DataManager::SetCurrentUnlockProgress(float progress) {
  // A full bar raises the money level and empties the bar: both are stored together.
  DM::BeginBatch();
  DM::SetFloat(MONEY_PROGRESS, progress);
  if (progress >= 100) {
    DM::SetFloat(MONEY_PROGRESS, 100);
    NextMoneyLevel();
    for (int i = 0; i < 5; ++i) DropMoney();
    DM::SetFloat(MONEY_PROGRESS, 0);
  }
  // Must be reached on every path after BeginBatch, so an early return added above needs its own
  // EndBatch.
  DM::EndBatch();
}
// The default is 2, so the first full bar stores level 3.
int DataManager::GetMoneyLevel() const { return DM::GetInt(MONEY_LVL, 2); }
int DataManager::NextMoneyLevel() {
  int level = GetMoneyLevel() + 1;
  DM::SetInt(MONEY_LVL, level);
  return level;
}

// Drops at the character's current position. Without a resources manager or a player it does
// nothing, and the level gained by the caller still counts.
void DataManager::DropMoney() {
  ResourcesManager* resources = RESOURCESMANAGER.Get();
  Player* p = PLAYER.Get();
  if (!resources || !p) return;
  engine::Vector3 at = p->CharacterPosition();
  resources->SpawnDroppedMoney(at);
}

void DataManager::Save() { onSave.Invoke(); }

}  // namespace game
