/*
 * Declares the access point for saved progress and the list of stations it can unlock. Callers may
 * use the generic calls with a Station value or the named wrappers, which lead to the same key and
 * the same event. Planets, levels, money and skins have typed accessors with their own defaults.
 * Other components reach the object through dataManager() of QBBehaviour, once Awake has entered
 * it there. Listeners of onSave are told when the app pauses, quits or calls Save.
 */
#pragma once
// The game's persisted progress: a thin typed facade over the key-value store (no copy in memory; every
// getter reads the store, every setter writes through). Station unlock setters send their analytics event
// before the flag is stored.
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

// Purchasable stations: an unlock flag (default false) and a remaining price under flag + "_COST"
// (default -1: nothing paid yet, the configured price applies).
enum class Station {
  // The position is the row index into the table in DataManager.cpp, so insert or reorder in both
  // places together. Saved data is keyed by string and does not depend on these numbers.
  PumpForce,
  PumpSpeed,
  PumpLife,
  // Has no analytics event, like the stations with Solar in their name: unlocking only stores the
  // flag.
  PumpMoney,
  ElectricPumpForce,
  ElectricPumpSpeed,
  ElectricPumpLife,
  TeslaPumpForce,
  TeslaPumpSpeed,
  TeslaPumpLife,
  SolarPumpFire,
  SolarPumpWater,
  SolarPumpLeaf,
  PumpDino,
  PumpMonster,
  OvitronV1,
  OvitronV2,
  OvitronRobot,
  LaboratoryRobots,
  LaboratoryTitans,
  LaboratorySolar,
  // Number of stations, which sizes the table; it must stay last and is not a valid argument.
  Count
};

// Its own state beyond the base class is just onSave, so replacing the object loses listeners but
// no progress.
class DataManager : public QBBehaviour {
 public:
  // Raised on pause, on quit and by Save. The setters do not raise it, so a listener cannot use it
  // to notice changed values.
  engine::Event<> onSave;

  static const std::string PUMP_FORCE;
  static const std::string PUMP_SPEED;
  static const std::string PUMP_LIFE;
  static const std::string PUMP_MONEY;
  static const std::string ELECTRIC_PUMP_FORCE;
  static const std::string ELECTRIC_PUMP_SPEED;
  static const std::string ELECTRIC_PUMP_LIFE;
  static const std::string TESLA_PUMP_FORCE;
  static const std::string TESLA_PUMP_SPEED;
  static const std::string TESLA_PUMP_LIFE;
  static const std::string SOLAR_PUMP_FIRE;
  static const std::string SOLAR_PUMP_WATER;
  static const std::string SOLAR_PUMP_LEAF;
  static const std::string PUMP_DINO;
  static const std::string PUMP_MONSTER;
  static const std::string OVITRON_V1;
  static const std::string OVITRON_V2;
  static const std::string OVITRON_ROBOT;
  static const std::string LABORATORY_ROBOTS;
  static const std::string LABORATORY_TITANS;
  static const std::string LABORATORY_SOLAR;
  // Planet keys are plain flags without a Station entry, so StationKey and the cost calls do not
  // reach them.
  static const std::string PUMP_EARTH;
  static const std::string PUMP_JUPITER;
  static const std::string PUMP_MARS;
  static const std::string PUMP_MERCURE;
  static const std::string PUMP_NEPTUNE;
  static const std::string PUMP_SATURN;
  static const std::string PUMP_URANUS;
  static const std::string PUMP_VENUS;
  // SKIN_UNLOCK is only a prefix and is completed by the skin id; the others are used as they are.
  static const std::string LEVEL, STACKLEVEL, TUTORIAL, MONEY, DATETIME_FREE_MONEY, SKIN_EQUIP, SKIN_UNLOCK,
      ASSISTANTE_VIEWED_ADS, MONEY_PROGRESS, MONEY_LVL;
  // Start value of both the level and the stack level, and the floor of PrevLevel.
  static constexpr int DEFAULT_LEVEL = 1;
  static constexpr int DEFAULT_MONEY = 0;

  int GetLevel() const;
  int NextLevel();
  int PrevLevel();
  // The stack level is stored apart from the level and has no step down, only NextStackLevel.
  int GetStackLevel() const;
  int NextStackLevel();
  bool IsTutorialFinished() const;
  // Sends its event before it stores the flag; there is no call to undo it.
  void SetTutorialFinished();
  int GetMoney() const;
  // Stores balance + value (value may be negative; no lower bound); returns the new balance.
  int AddMoney(int value);
  // Gives back the text as it was set, or "0" before the first set; the caller chooses the date
  // format.
  std::string GetLastFreeMoneyGetDateTime() const;
  void SetLastFreeMoneyGetDateTime(const std::string& strDateTime);
  // Skin 0 counts as equipped by default. SetSkinEquipped does not check IsSkinUnlocked, so the
  // caller must.
  int GetSkinEquipped() const;
  void SetSkinEquipped(int id);
  // False for an id until SetSkinUnlocked has run for it, including the default skin 0.
  bool IsSkinUnlocked(int id) const;
  void SetSkinUnlocked(int id);
  // Returns 1 before the first Add call and 2 after it, so subtract 1 for the number of Add calls.
  int GetAssistanteViewedAddQty() const;
  void AddAssistanteViewedAddQty();
  float GetCurrentUnlockProgress() const;
  // Pass the running total from 0 to 100. Reaching 100 raises the money level, drops coins and
  // sets the progress to 0, so read it back afterwards instead of keeping the passed value.
  void SetCurrentUnlockProgress(float progress);
  int GetMoneyLevel() const;
  int NextMoneyLevel();
  // Spawns one coin at the player's model that jumps and flies to the player.
  void DropMoney();
  // Raises onSave and does nothing else, so without listeners it has no effect.
  void Save();

  // Generic station access (the named forms below call these).
  static const std::string& StationKey(Station s);
  // Analytics event of the unlocking setter, or "" for stations without one.
  static const char* StationEvent(Station s);
  // These four go through StationKey, so s must be below Count; the lookup has no range check.
  bool IsUnlocked(Station s) const;
  void SetUnlocked(Station s);
  int GetCost(Station s) const;
  // Overwrites the stored price and leaves the unlock flag alone; paying down to 0 does not unlock
  // by itself.
  void SetCost(Station s, int value);

  // Four calls per station, all bound to the same enum value; a mismatch within a group would
  // unlock or charge for another station.
  bool IsPumpForceUnlocked() const { return IsUnlocked(Station::PumpForce); }
  void SetPumpForceUnlocked() { SetUnlocked(Station::PumpForce); }
  int GetPumpForceCost() const { return GetCost(Station::PumpForce); }
  void SetPumpForceCost(int value) { SetCost(Station::PumpForce, value); }
  bool IsPumpSpeedUnlocked() const { return IsUnlocked(Station::PumpSpeed); }
  void SetPumpSpeedUnlocked() { SetUnlocked(Station::PumpSpeed); }
  int GetPumpSpeedCost() const { return GetCost(Station::PumpSpeed); }
  void SetPumpSpeedCost(int value) { SetCost(Station::PumpSpeed, value); }
  bool IsPumpLifeUnlocked() const { return IsUnlocked(Station::PumpLife); }
  void SetPumpLifeUnlocked() { SetUnlocked(Station::PumpLife); }
  int GetPumpLifeCost() const { return GetCost(Station::PumpLife); }
  void SetPumpLifeCost(int value) { SetCost(Station::PumpLife, value); }
  // Unrelated to the balance in GetMoney: this station uses the keys PUMP_MONEY and
  // PUMP_MONEY_COST, not MONEY.
  bool IsPumpMoneyUnlocked() const { return IsUnlocked(Station::PumpMoney); }
  void SetPumpMoneyUnlocked() { SetUnlocked(Station::PumpMoney); }
  int GetPumpMoneyCost() const { return GetCost(Station::PumpMoney); }
  void SetPumpMoneyCost(int value) { SetCost(Station::PumpMoney, value); }
  bool IsElectricPumpForceUnlocked() const { return IsUnlocked(Station::ElectricPumpForce); }
  void SetElectricPumpForceUnlocked() { SetUnlocked(Station::ElectricPumpForce); }
  int GetElectricPumpForceCost() const { return GetCost(Station::ElectricPumpForce); }
  void SetElectricPumpForceCost(int value) { SetCost(Station::ElectricPumpForce, value); }
  bool IsElectricPumpSpeedUnlocked() const { return IsUnlocked(Station::ElectricPumpSpeed); }
  void SetElectricPumpSpeedUnlocked() { SetUnlocked(Station::ElectricPumpSpeed); }
  int GetElectricPumpSpeedCost() const { return GetCost(Station::ElectricPumpSpeed); }
  void SetElectricPumpSpeedCost(int value) { SetCost(Station::ElectricPumpSpeed, value); }
  bool IsElectricPumpLifeUnlocked() const { return IsUnlocked(Station::ElectricPumpLife); }
  void SetElectricPumpLifeUnlocked() { SetUnlocked(Station::ElectricPumpLife); }
  int GetElectricPumpLifeCost() const { return GetCost(Station::ElectricPumpLife); }
  void SetElectricPumpLifeCost(int value) { SetCost(Station::ElectricPumpLife, value); }
  // Nothing here requires the electric pump first; an order of purchase is the caller's to
  // enforce.
  bool IsTeslaPumpForceUnlocked() const { return IsUnlocked(Station::TeslaPumpForce); }
  void SetTeslaPumpForceUnlocked() { SetUnlocked(Station::TeslaPumpForce); }
  int GetTeslaPumpForceCost() const { return GetCost(Station::TeslaPumpForce); }
  void SetTeslaPumpForceCost(int value) { SetCost(Station::TeslaPumpForce, value); }
  bool IsTeslaPumpSpeedUnlocked() const { return IsUnlocked(Station::TeslaPumpSpeed); }
  void SetTeslaPumpSpeedUnlocked() { SetUnlocked(Station::TeslaPumpSpeed); }
  int GetTeslaPumpSpeedCost() const { return GetCost(Station::TeslaPumpSpeed); }
  void SetTeslaPumpSpeedCost(int value) { SetCost(Station::TeslaPumpSpeed, value); }
  bool IsTeslaPumpLifeUnlocked() const { return IsUnlocked(Station::TeslaPumpLife); }
  void SetTeslaPumpLifeUnlocked() { SetUnlocked(Station::TeslaPumpLife); }
  int GetTeslaPumpLifeCost() const { return GetCost(Station::TeslaPumpLife); }
  void SetTeslaPumpLifeCost(int value) { SetCost(Station::TeslaPumpLife, value); }
  bool IsSolarPumpFireUnlocked() const { return IsUnlocked(Station::SolarPumpFire); }
  void SetSolarPumpFireUnlocked() { SetUnlocked(Station::SolarPumpFire); }
  int GetSolarPumpFireCost() const { return GetCost(Station::SolarPumpFire); }
  void SetSolarPumpFireCost(int value) { SetCost(Station::SolarPumpFire, value); }
  bool IsSolarPumpWaterUnlocked() const { return IsUnlocked(Station::SolarPumpWater); }
  void SetSolarPumpWaterUnlocked() { SetUnlocked(Station::SolarPumpWater); }
  int GetSolarPumpWaterCost() const { return GetCost(Station::SolarPumpWater); }
  void SetSolarPumpWaterCost(int value) { SetCost(Station::SolarPumpWater, value); }
  bool IsSolarPumpLeafUnlocked() const { return IsUnlocked(Station::SolarPumpLeaf); }
  void SetSolarPumpLeafUnlocked() { SetUnlocked(Station::SolarPumpLeaf); }
  int GetSolarPumpLeafCost() const { return GetCost(Station::SolarPumpLeaf); }
  void SetSolarPumpLeafCost(int value) { SetCost(Station::SolarPumpLeaf, value); }
  bool IsPumpDinoUnlocked() const { return IsUnlocked(Station::PumpDino); }
  void SetPumpDinoUnlocked() { SetUnlocked(Station::PumpDino); }
  int GetPumpDinoCost() const { return GetCost(Station::PumpDino); }
  void SetPumpDinoCost(int value) { SetCost(Station::PumpDino, value); }
  bool IsPumpMonsterUnlocked() const { return IsUnlocked(Station::PumpMonster); }
  void SetPumpMonsterUnlocked() { SetUnlocked(Station::PumpMonster); }
  int GetPumpMonsterCost() const { return GetCost(Station::PumpMonster); }
  void SetPumpMonsterCost(int value) { SetCost(Station::PumpMonster, value); }
  // V1, V2 and Robot are independent flags, so unlocking V2 does not imply V1.
  bool IsOvitronV1Unlocked() const { return IsUnlocked(Station::OvitronV1); }
  void SetOvitronV1Unlocked() { SetUnlocked(Station::OvitronV1); }
  int GetOvitronV1Cost() const { return GetCost(Station::OvitronV1); }
  void SetOvitronV1Cost(int value) { SetCost(Station::OvitronV1, value); }
  bool IsOvitronV2Unlocked() const { return IsUnlocked(Station::OvitronV2); }
  void SetOvitronV2Unlocked() { SetUnlocked(Station::OvitronV2); }
  int GetOvitronV2Cost() const { return GetCost(Station::OvitronV2); }
  void SetOvitronV2Cost(int value) { SetCost(Station::OvitronV2, value); }
  bool IsOvitronRobotUnlocked() const { return IsUnlocked(Station::OvitronRobot); }
  void SetOvitronRobotUnlocked() { SetUnlocked(Station::OvitronRobot); }
  int GetOvitronRobotCost() const { return GetCost(Station::OvitronRobot); }
  void SetOvitronRobotCost(int value) { SetCost(Station::OvitronRobot, value); }
  bool IsLaboratoryRobotsUnlocked() const { return IsUnlocked(Station::LaboratoryRobots); }
  void SetLaboratoryRobotsUnlocked() { SetUnlocked(Station::LaboratoryRobots); }
  int GetLaboratoryRobotsCost() const { return GetCost(Station::LaboratoryRobots); }
  void SetLaboratoryRobotsCost(int value) { SetCost(Station::LaboratoryRobots, value); }
  bool IsLaboratoryTitansUnlocked() const { return IsUnlocked(Station::LaboratoryTitans); }
  void SetLaboratoryTitansUnlocked() { SetUnlocked(Station::LaboratoryTitans); }
  int GetLaboratoryTitansCost() const { return GetCost(Station::LaboratoryTitans); }
  void SetLaboratoryTitansCost(int value) { SetCost(Station::LaboratoryTitans, value); }
  bool IsLaboratorySolarUnlocked() const { return IsUnlocked(Station::LaboratorySolar); }
  // The one Laboratory station whose unlock sends no event.
  void SetLaboratorySolarUnlocked() { SetUnlocked(Station::LaboratorySolar); }
  int GetLaboratorySolarCost() const { return GetCost(Station::LaboratorySolar); }
  void SetLaboratorySolarCost(int value) { SetCost(Station::LaboratorySolar, value); }

  // Planets can be enabled but not disabled or priced; each flag is false until its setter runs.
  bool IsEarthEnable() const { return GetPlanet(PUMP_EARTH); }
  void SetEarthEnable() { SetPlanet(PUMP_EARTH); }
  bool IsJupiterEnable() const { return GetPlanet(PUMP_JUPITER); }
  void SetJupiterEnable() { SetPlanet(PUMP_JUPITER); }
  bool IsMarsEnable() const { return GetPlanet(PUMP_MARS); }
  void SetMarsEnable() { SetPlanet(PUMP_MARS); }
  bool IsMercureEnable() const { return GetPlanet(PUMP_MERCURE); }
  void SetMercureEnable() { SetPlanet(PUMP_MERCURE); }
  bool IsNeptuneEnable() const { return GetPlanet(PUMP_NEPTUNE); }
  void SetNeptuneEnable() { SetPlanet(PUMP_NEPTUNE); }
  bool IsSaturnEnable() const { return GetPlanet(PUMP_SATURN); }
  void SetSaturnEnable() { SetPlanet(PUMP_SATURN); }
  bool IsUranusEnable() const { return GetPlanet(PUMP_URANUS); }
  void SetUranusEnable() { SetPlanet(PUMP_URANUS); }
  bool IsVenusEnable() const { return GetPlanet(PUMP_VENUS); }
  void SetVenusEnable() { SetPlanet(PUMP_VENUS); }

 protected:
  // Runs the base version first, then enters this object as DATAMANAGER.
  void Awake() override;
  // Raises onSave when paused is true and ignores the resume call.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  // Takes one of the planet key constants; it is private, so outside callers go through the named
  // pairs above.
  bool GetPlanet(const std::string& key) const;
  void SetPlanet(const std::string& key);
  // Null and empty names are ignored, which lets stations without an event use the common unlock
  // path.
  void SendEvent(const char* event) const;
};

}  // namespace game
