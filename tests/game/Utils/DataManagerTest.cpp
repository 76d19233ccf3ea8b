/*
 * Calls a DataManager's getters and setters and reads the same values back from the test world's
 * store, so both the returned result and the stored key are checked. Keys end in an extra "1"
 * after their name, which is why the raw reads spell LEVEL1 or PUMP_FORCE_COST1. Event counts come
 * from the analytics manager of a service root that the fixture boots before it adds the
 * DataManager. Two tables of member pointers let single loops put the stations and the planets
 * through the same steps.
 */
#include "game/Utils/DataManager.h"

#include <gtest/gtest.h>

#include "engine/TemplateAsset.h"
#include "fennick/AnalyticsManager.h"
#include "game/Player/Player.h"
#include "game/Utils/ResourcesManager.h"
#include "support/ServiceRoot.h"

namespace {

using game::DataManager;

// SetUp fills both pointers and nothing here deletes them; they point at objects that live outside
// the fixture, so a test may use them only while those objects exist.
struct DataManagerTest : ::testing::Test {
  testkit::TestWorld t;
  DataManager* data = nullptr;
  fennick::AnalyticsManager* analytics = nullptr;

  void SetUp() override {
    // The service files have to be written before BootRoot is called. A failed ASSERT_NE in SetUp
    // makes gtest skip the test body, so no test goes on with a null analytics pointer.
    testkit::WriteServiceRoot(t.resources);
    fennick::QBManager* root = testkit::BootRoot();
    ASSERT_NE(root, nullptr);
    analytics = root->analyticsManager();
    data = t.world->CreateGameObject("DataManager")->AddComponent<DataManager>();
  }
  // Looks the key up with find, so an event that was never sent reads as 0 instead of failing.
  int Events(const std::string& key) const {
    auto it = analytics->CustomEvents().find(key);
    return it == analytics->CustomEvents().end() ? 0 : it->second;
  }
  // Adds up the amounts, not the number of keys, so a repeat of a known event also changes the
  // total. Comparing two totals therefore notices an event of whatever name.
  int EventTotal() const {
    int n = 0;
    for (const auto& [key, amount] : analytics->CustomEvents()) n += amount;
    return n;
  }
};

// The key is the bare name. The tests append "1" for the unlocked flag and "_COST1" for the price,
// so PUMP_FORCE stands for PUMP_FORCE1 and PUMP_FORCE_COST1.
struct StationRow {
  void (DataManager::*unlock)();
  bool (DataManager::*isUnlocked)() const;
  int (DataManager::*getCost)() const;
  void (DataManager::*setCost)(int);
  const char* key;
  const char* event;  // "" for the stations that unlock silently
};

using D = DataManager;
const StationRow kStations[] = {
    {&D::SetPumpForceUnlocked, &D::IsPumpForceUnlocked, &D::GetPumpForceCost, &D::SetPumpForceCost, "PUMP_FORCE", "SetPumpForceUnlocked"},
    {&D::SetPumpSpeedUnlocked, &D::IsPumpSpeedUnlocked, &D::GetPumpSpeedCost, &D::SetPumpSpeedCost, "PUMP_SPEED", "SetPumpSpeedUnlocked"},
    {&D::SetPumpLifeUnlocked, &D::IsPumpLifeUnlocked, &D::GetPumpLifeCost, &D::SetPumpLifeCost, "PUMP_LIFE", "SetPumpLifeUnlocked"},
    {&D::SetPumpMoneyUnlocked, &D::IsPumpMoneyUnlocked, &D::GetPumpMoneyCost, &D::SetPumpMoneyCost, "PUMP_MONEY", ""},
    {&D::SetElectricPumpForceUnlocked, &D::IsElectricPumpForceUnlocked, &D::GetElectricPumpForceCost, &D::SetElectricPumpForceCost, "ELECTRIC_PUMP_FORCE", "SetElectricPumpForceUnlocked"},
    {&D::SetElectricPumpSpeedUnlocked, &D::IsElectricPumpSpeedUnlocked, &D::GetElectricPumpSpeedCost, &D::SetElectricPumpSpeedCost, "ELECTRIC_PUMP_SPEED", "SetElectricPumpSpeedUnlocked"},
    {&D::SetElectricPumpLifeUnlocked, &D::IsElectricPumpLifeUnlocked, &D::GetElectricPumpLifeCost, &D::SetElectricPumpLifeCost, "ELECTRIC_PUMP_LIFE", "SetElectricPumpLifeUnlocked"},
    {&D::SetTeslaPumpForceUnlocked, &D::IsTeslaPumpForceUnlocked, &D::GetTeslaPumpForceCost, &D::SetTeslaPumpForceCost, "TESLA_PUMP_FORCE", "SetTeslaPumpForceUnlocked"},
    {&D::SetTeslaPumpSpeedUnlocked, &D::IsTeslaPumpSpeedUnlocked, &D::GetTeslaPumpSpeedCost, &D::SetTeslaPumpSpeedCost, "TESLA_PUMP_SPEED", "SetTeslaPumpSpeedUnlocked"},
    {&D::SetTeslaPumpLifeUnlocked, &D::IsTeslaPumpLifeUnlocked, &D::GetTeslaPumpLifeCost, &D::SetTeslaPumpLifeCost, "TESLA_PUMP_LIFE", "SetTeslaPumpLifeUnlocked"},
    {&D::SetSolarPumpFireUnlocked, &D::IsSolarPumpFireUnlocked, &D::GetSolarPumpFireCost, &D::SetSolarPumpFireCost, "SOLAR_PUMP_FIRE", ""},
    {&D::SetSolarPumpWaterUnlocked, &D::IsSolarPumpWaterUnlocked, &D::GetSolarPumpWaterCost, &D::SetSolarPumpWaterCost, "SOLAR_PUMP_WATER", ""},
    {&D::SetSolarPumpLeafUnlocked, &D::IsSolarPumpLeafUnlocked, &D::GetSolarPumpLeafCost, &D::SetSolarPumpLeafCost, "SOLAR_PUMP_LEAF", ""},
    {&D::SetPumpDinoUnlocked, &D::IsPumpDinoUnlocked, &D::GetPumpDinoCost, &D::SetPumpDinoCost, "PUMP_DINO", "SetPumpDinoUnlocked"},
    {&D::SetPumpMonsterUnlocked, &D::IsPumpMonsterUnlocked, &D::GetPumpMonsterCost, &D::SetPumpMonsterCost, "PUMP_MONSTER", "SetPumpMonsterUnlocked"},
    {&D::SetOvitronV1Unlocked, &D::IsOvitronV1Unlocked, &D::GetOvitronV1Cost, &D::SetOvitronV1Cost, "OVITRON_V1", "SetOvitronV1Unlocked"},
    {&D::SetOvitronV2Unlocked, &D::IsOvitronV2Unlocked, &D::GetOvitronV2Cost, &D::SetOvitronV2Cost, "OVITRON_V2", "SetOvitronV2Unlocked"},
    {&D::SetOvitronRobotUnlocked, &D::IsOvitronRobotUnlocked, &D::GetOvitronRobotCost, &D::SetOvitronRobotCost, "OVITRON_ROBOT", "SetOvitronRobotUnlocked"},
    {&D::SetLaboratoryRobotsUnlocked, &D::IsLaboratoryRobotsUnlocked, &D::GetLaboratoryRobotsCost, &D::SetLaboratoryRobotsCost, "LABORATORY_ROBOTS", "SetLaboratoryRobotsUnlocked"},
    {&D::SetLaboratoryTitansUnlocked, &D::IsLaboratoryTitansUnlocked, &D::GetLaboratoryTitansCost, &D::SetLaboratoryTitansCost, "LABORATORY_TITANS", "SetLaboratoryTitansUnlocked"},
    {&D::SetLaboratorySolarUnlocked, &D::IsLaboratorySolarUnlocked, &D::GetLaboratorySolarCost, &D::SetLaboratorySolarCost, "LABORATORY_SOLAR", ""},
};

// Planets have a flag but no price and no event column; setting one is expected to leave the event
// total unchanged.
struct PlanetRow {
  void (DataManager::*set)();
  bool (DataManager::*is)() const;
  const char* key;
};
const PlanetRow kPlanets[] = {
    {&D::SetEarthEnable, &D::IsEarthEnable, "PUMP_EARTH"},       {&D::SetJupiterEnable, &D::IsJupiterEnable, "PUMP_JUPITER"},
    {&D::SetMarsEnable, &D::IsMarsEnable, "PUMP_MARS"},          {&D::SetMercureEnable, &D::IsMercureEnable, "PUMP_MERCURE"},
    {&D::SetNeptuneEnable, &D::IsNeptuneEnable, "PUMP_NEPTUNE"}, {&D::SetSaturnEnable, &D::IsSaturnEnable, "PUMP_SATURN"},
    {&D::SetUranusEnable, &D::IsUranusEnable, "PUMP_URANUS"},    {&D::SetVenusEnable, &D::IsVenusEnable, "PUMP_VENUS"},
};

// Calls through a member pointer. GCC 12's vptr check on such calls reads a stack slot that only its
// virtual path writes, which AddressSanitizer then reports; these members are not virtual.
template <class M, class... A>
__attribute__((no_sanitize("vptr"))) auto Call(DataManager* d, M member, A... args) {
  // The inner parentheses are required: a function call binds tighter than ->*, so without them
  // the arguments would be applied to the pointer itself.
  return (d->*member)(args...);
}

TEST_F(DataManagerTest, FreshInstallReadsTheDefaults) {
  EXPECT_EQ(game::QBBehaviour::DATAMANAGER.Get(), data);
  EXPECT_EQ(data->GetLevel(), 1);
  EXPECT_EQ(data->GetStackLevel(), 1);
  EXPECT_EQ(data->GetMoney(), 0);
  EXPECT_FALSE(data->IsTutorialFinished());
  for (const StationRow& s : kStations) {
    EXPECT_FALSE(Call(data, s.isUnlocked)) << s.key;
    // A price that was never stored reads as -1, which keeps it apart from a stored price of 0.
    EXPECT_EQ(Call(data, s.getCost), -1) << s.key;
  }
  for (const PlanetRow& p : kPlanets) EXPECT_FALSE(Call(data, p.is)) << p.key;
  EXPECT_EQ(data->GetSkinEquipped(), 0);
  for (int skin = 0; skin < 20; ++skin) EXPECT_FALSE(data->IsSkinUnlocked(skin));
  EXPECT_EQ(data->GetLastFreeMoneyGetDateTime(), "0");
  EXPECT_EQ(data->GetMoneyLevel(), 2);
  EXPECT_EQ(data->GetAssistanteViewedAddQty(), 1);
  EXPECT_FLOAT_EQ(data->GetCurrentUnlockProgress(), 0);
  // Has to come after all the getters above. One that stored its default on a miss would add a key
  // beside TIMESTAMP1, which is present although this test calls no setter.
  EXPECT_EQ(t.store.Keys(), std::vector<std::string>{"TIMESTAMP1"}) << "reading writes nothing";
}

TEST_F(DataManagerTest, LevelAndBalanceWriteThrough) {
  EXPECT_EQ(data->NextLevel(), 2);
  EXPECT_EQ(t.store.GetInt("LEVEL1"), 2);
  EXPECT_EQ(data->PrevLevel(), 1);
  // Level 1 is the floor: the second step down returns 1 again and the store keeps 1.
  EXPECT_EQ(data->PrevLevel(), 1);
  EXPECT_EQ(t.store.GetInt("LEVEL1"), 1);
  EXPECT_EQ(data->NextStackLevel(), 2);

  EXPECT_EQ(data->AddMoney(30), 30);
  // The balance has no floor: 30 - 50 gives -20, which is returned, stored and read back as a
  // negative number.
  EXPECT_EQ(data->AddMoney(-50), -20);
  EXPECT_EQ(t.store.GetInt("MONEY1"), -20);
  EXPECT_EQ(data->GetMoney(), -20);
}

TEST_F(DataManagerTest, UnlockingSettersSendTheirEventOncePerCall) {
  for (const StationRow& s : kStations) {
    // Taken anew for each row, because the rows before it have already raised the total.
    const int before = EventTotal();
    Call(data, s.unlock);
    EXPECT_TRUE(Call(data, s.isUnlocked)) << s.key;
    EXPECT_EQ(t.store.GetInt(std::string(s.key) + "1"), 1) << s.key;
    if (*s.event) {
      EXPECT_EQ(Events(s.event), 1) << s.key;
      Call(data, s.unlock);
      EXPECT_EQ(Events(s.event), 2) << s.key << ": sent again by every call";
    } else {
      EXPECT_EQ(EventTotal(), before) << s.key << " unlocks silently";
    }
    // The price is written after the unlock, and for PUMP_FORCE it has to land in
    // PUMP_FORCE_COST1, apart from the flag in PUMP_FORCE1.
    Call(data, s.setCost, 120);
    EXPECT_EQ(Call(data, s.getCost), 120) << s.key;
    EXPECT_EQ(t.store.GetInt(std::string(s.key) + "_COST1"), 120) << s.key;
  }
  // One total taken around the whole planet loop is enough, since no planet may add to it.
  const int before = EventTotal();
  for (const PlanetRow& p : kPlanets) {
    Call(data, p.set);
    EXPECT_TRUE(Call(data, p.is)) << p.key;
    EXPECT_EQ(t.store.GetInt(std::string(p.key) + "1"), 1) << p.key;
  }
  EXPECT_EQ(EventTotal(), before);

  data->SetTutorialFinished();
  EXPECT_TRUE(data->IsTutorialFinished());
  EXPECT_EQ(Events("SetTutorialFinished"), 1);
}

// The key is SKIN_UNLOCK, then the index, then the usual "1", so skin 12 is stored as
// SKIN_UNLOCK121. The neighbours 1 and 121 share digits with that key and must still read as
// locked.
TEST_F(DataManagerTest, SkinFlagsLiveUnderTheIndexWrittenInDecimal) {
  data->SetSkinUnlocked(12);
  EXPECT_EQ(t.store.GetInt("SKIN_UNLOCK121"), 1);
  EXPECT_TRUE(data->IsSkinUnlocked(12));
  EXPECT_FALSE(data->IsSkinUnlocked(1));
  EXPECT_FALSE(data->IsSkinUnlocked(121));
  data->SetSkinEquipped(12);
  EXPECT_EQ(data->GetSkinEquipped(), 12);
}

// The coins need three things in place: a template in moneyPref, a Player, and its character
// model. Only the model is given a position, (3, 0, 4), so the coordinate checks show that the
// coins drop where the model stands.
TEST_F(DataManagerTest, FullUnlockProgressRaisesTheMoneyLevelAndDropsFiveCoinsAtThePlayer) {
  t.resources.Write("Coin.template.json", R"({"root": {"name": "Coin"}})");
  auto* resources = t.world->CreateGameObject("ResourcesManager")->AddComponent<game::ResourcesManager>();
  resources->moneyPref = engine::Template<engine::GameObject>::FromPath("Coin");
  auto* player = t.world->CreateGameObject("Player")->AddComponent<game::Player>();
  engine::GameObject* model = t.world->CreateGameObject("Model", player->transform);
  model->transform()->SetPosition({3, 0, 4});
  player->character = model;

  // 99.5 is just short of a full bar: it is stored as it is and the money level stays at 2.
  data->SetCurrentUnlockProgress(99.5f);
  EXPECT_FLOAT_EQ(t.store.GetFloat("MONEY_PROGRESS1"), 99.5f);
  EXPECT_EQ(data->GetMoneyLevel(), 2);

  // The hook notes for each store write whether a batch was open at that moment. Four entries, all
  // true, are expected, so a fifth write or one outside the batch fails the comparison.
  std::vector<bool> writesInBatch;
  t.store.SetWriteHook([&](std::string_view) { writesInBatch.push_back(t.store.InBatch()); });
  data->SetCurrentUnlockProgress(150);
  // The hook refers to a local vector, while the store belongs to the fixture and outlives it.
  // Taking the hook out here also keeps later writes from being recorded.
  t.store.SetWriteHook(nullptr);
  // The full bar's progress and money level are stored together, in one batch closed on return.
  EXPECT_EQ(writesInBatch, std::vector<bool>(4, true));
  EXPECT_FALSE(t.store.InBatch());
  // Whatever 150 has beyond a full bar is not carried over: progress restarts at 0 and the level
  // rises by one, from 2 to 3.
  EXPECT_FLOAT_EQ(data->GetCurrentUnlockProgress(), 0);
  EXPECT_EQ(data->GetMoneyLevel(), 3);
  int coins = 0;
  // Only root objects are searched, so a coin spawned under a parent would not be counted. The
  // match also relies on a spawned coin keeping the exact name of its template's root.
  for (engine::GameObject* o : t.world->RootObjects())
    if (o->name == "Coin") {
      ++coins;
      EXPECT_FLOAT_EQ(o->transform()->position().x, 3);
      EXPECT_FLOAT_EQ(o->transform()->position().z, 4);
    }
  EXPECT_EQ(coins, 5);
}

// The count goes up by one for a pause, a direct Save and a quit, giving 1, 2 and 3. Coming back
// from a pause, ApplicationPause(false), must leave it at 0.
TEST_F(DataManagerTest, SaveIsRaisedOnPauseAndQuit) {
  int saves = 0;
  engine::ScopedConnection link = data->onSave.Connect([&] { ++saves; });
  t.world->ApplicationPause(false);
  EXPECT_EQ(saves, 0);
  t.world->ApplicationPause(true);
  EXPECT_EQ(saves, 1);
  data->Save();
  EXPECT_EQ(saves, 2);
  t.world->ApplicationQuit();
  EXPECT_EQ(saves, 3);
}

}  // namespace
