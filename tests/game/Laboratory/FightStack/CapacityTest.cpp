// The stack's capacity: the pad beside the stack raises it one level at a time with a "Poof" at the holder,
// stops at the top level (the pad is gone, a late upgrade raises nothing), and a stored level above the
// zones that exist reads as the top one, so the stack always has slots.
#include "game/Laboratory/FightStack/UpgradePrepareFightZone.h"

#include <gtest/gtest.h>

#include "engine/UI/TextMesh.h"
#include "game/Laboratory/FightStack/PrepareFightZone.h"
#include "game/Laboratory/FightStack/StackFightZone.h"
#include "game/Laboratory/Laboratory.h"
#include "game/Map/MapManager.h"
#include "game/Tools/FxTools.h"
#include "game/Utils/DataManager.h"
#include "tests/game/LabWorld.h"

namespace {

// Three capacity levels of 3, 4 and 5 slots, the pad, and a counted "Poof".
struct Capacity {
  // The stored level is reached by calling NextStackLevel storedLevel - 1 times from level 1, so 7
  // takes six calls and leaves a level with no zone behind it. The level, zones, pad and registry
  // entries are all in place before the single Step at the end, so the first frame already sees
  // the complete setup.
  explicit Capacity(int storedLevel) {
    w.resources.Write("Test/Poof.template.json", R"({"root": {"name": "PoofFx"}})");
    data = w.world->CreateGameObject("DataManager")->AddComponent<game::DataManager>();
    for (int i = 1; i < storedLevel; ++i) data->NextStackLevel();
    auto* fx = w.world->CreateGameObject("FxTools")->AddComponent<game::FxTools>();
    fx->templates = {{"Poof", engine::Template<engine::GameObject>::FromPath("Test/Poof")}};
    w.game->fxTool = fx;
    auto* maps = w.world->CreateGameObject("MapManager")->AddComponent<game::MapManager>();
    w.game->currentMapManager = maps;
    lab = w.world->CreateGameObject("Laboratory")->AddComponent<game::Laboratory>();
    maps->laboratory = lab;
    engine::GameObject* holder = w.world->CreateGameObject("PrepareFightZone");
    holder->transform()->SetPosition({-6, 0, -12});
    zones = holder->AddComponent<game::PrepareFightZone>();
    zones->tCreatureQuantity = w.world->CreateGameObject("Counter", holder->transform())->AddComponent<engine::ui::TextMesh>();
    lab->prepareFightZone = zones;
    for (int level = 1; level <= 3; ++level) {
      auto* zone = w.world->CreateGameObject("Stack" + std::to_string(level), holder->transform())
                       ->AddComponent<game::StackFightZone>();
      // Slots per zone are level + 2, which gives 3, 4 and 5; the counter texts and the slot
      // counts in the tests follow from this.
      for (int i = 0; i < level + 2; ++i) zone->stacks.emplace_back(w.world->CreateGameObject("Slot", zone->transform)->transform());
      zones->stackFightZones.emplace_back(zone);
    }
    pad = w.Volume<game::UpgradePrepareFightZone>("Pad", {0, 0, -9});
    pad->prepareFightZone = zones;
    maps->upgradePrepareFightZone = pad;
    w.Step();
  }
  // Counts root objects only, and unlike LabWorld::Poofs it also counts those already queued for
  // destruction.
  int Poofs() const {
    int n = 0;
    for (engine::GameObject* o : w.world->RootObjects()) n += o->name == "PoofFx";
    return n;
  }
  // Returns the active zone, or null when none is active. A second active zone fails the test but
  // does not stop the search, so the last one found is returned.
  game::StackFightZone* Shown() const {
    game::StackFightZone* shown = nullptr;
    for (const auto& zone : zones->stackFightZones)
      if (zone->gameObject->activeSelf()) {
        EXPECT_EQ(shown, nullptr) << "one zone at a time";
        shown = zone.Get();
      }
    return shown;
  }

  // Owns the world; the raw pointers below point into it and are valid only as long as it lives.
  labtest::LabWorld w;
  game::DataManager* data = nullptr;
  game::Laboratory* lab = nullptr;
  game::PrepareFightZone* zones = nullptr;
  game::UpgradePrepareFightZone* pad = nullptr;
};

TEST(Capacity, UpgradesRaiseOneLevelEachUpToTheTopAndNotBeyond) {
  struct Case {
    const char* what;
    int storedLevel, upgrades;
    int levelAfter, poofs;
    const char* counter;
    bool padShown;
  };
  // In the last row the stored 7 stays 7 in the data, while the zones' own level is held to 3 and
  // the counter reads 0/5.
  const Case cases[] = {
      {"level 1, once", 1, 1, 2, 1, "0/4", true},
      {"to the top", 1, 2, 3, 2, "0/5", false},
      {"the top, tapped again", 2, 3, 3, 1, "0/5", false},
      {"at the top from the start", 3, 1, 3, 0, "0/5", false},
      {"stored above the zones", 7, 1, 7, 0, "0/5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case and destroyed at the end of the iteration, so two lab worlds never
    // exist at once.
    Capacity t(c.storedLevel);
    EXPECT_EQ(t.pad->gameObject->activeSelf(), c.storedLevel < 3) << "at load";
    // Upgrade is called directly and no frame runs afterwards, so the level, counter, zone and pad
    // must all change within the call itself.
    for (int i = 0; i < c.upgrades; ++i) t.pad->Upgrade();
    EXPECT_EQ(t.data->GetStackLevel(), c.levelAfter);
    EXPECT_EQ(t.Poofs(), c.poofs);
    EXPECT_EQ(t.zones->tCreatureQuantity->text, c.counter);
    EXPECT_EQ(t.pad->gameObject->activeSelf(), c.padShown);
    EXPECT_LE(t.zones->prepareFightZoneLevel, 3);
    game::StackFightZone* shown = t.Shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(t.lab->stackList.size(), shown->stacks.size()) << "the live zone's slots are the stack's";
  }
}

TEST(Capacity, AStoredLevelAboveTheZonesIsLoggedAndServedByTheTopZone) {
  Capacity t(5);
  EXPECT_EQ(t.zones->prepareFightZoneLevel, 3);
  EXPECT_EQ(t.lab->stackList.size(), 5u);
  EXPECT_EQ(t.w.logs.Count(engine::LogLevel::Error, "STACKLEVEL 5 is above the 3 stack zones"), 1);
}

}  // namespace
