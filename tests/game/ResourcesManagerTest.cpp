/*
 * Checks how the level number in the store is turned into a map template. The fixture writes four
 * small map files and sets the level directly in the store; each test then builds a manager with
 * its own counts and reads the index of the chosen map back from the template's path. Levels up to
 * the map count go in order, later ones draw at random, and mapLast holds the draw until it is
 * emptied. The remaining tests cover caching by index, a map file that is absent for a while, and
 * counts or levels out of range.
 */
#include "game/Utils/ResourcesManager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/Random.h"
#include "game/Map/Map.h"
#include "game/Utils/DataManager.h"
#include "support/TestKit.h"

namespace {

using game::ResourcesManager;

struct MapChoiceTest : ::testing::Test {
  testkit::TestWorld t;

  void SetUp() override {
    t.world->CreateGameObject("DataManager")->AddComponent<game::DataManager>();
    for (int i : {0, 1, 2, 3}) WriteMap(i);
  }
  // Writes the least a map needs, a root object with a Map component. Calling it again for an
  // index brings a removed file back.
  void WriteMap(int i) {
    std::string name = "Map" + std::to_string(i);
    t.resources.Write("Maps/" + name + ".template.json",
                      R"({"root": {"name": ")" + name + R"(", "components": [{"type": "Map"}]}})");
  }
  ResourcesManager* Make(int numberMaps, int ignoreFirstMapRandom) {
    engine::GameObject* go = t.world->CreateGameObject("ResourcesManager");
    // The object is inactive while the counts are set, so code that runs on activation already
    // sees them.
    go->SetActive(false);
    auto* r = go->AddComponent<ResourcesManager>();
    r->numberMaps = numberMaps;
    r->ignoreFirstMapRandom = ignoreFirstMapRandom;
    go->SetActive(true);
    return r;
  }
  void SetLevel(int level) { t.store.SetInt("LEVEL1", level); }
  // Index of the chosen map, -1 when there is none.
  static int Index(const engine::Template<game::Map>& map) {
    if (!map) return -1;
    // Cuts the eight characters of the prefix, so "Maps/Map2" leaves "2".
    return std::stoi(map.asset->Path().substr(std::string("Maps/Map").size()));
  }
};

TEST_F(MapChoiceTest, LevelsUseTheMapsInOrderThenOneRandomMapPastTheFirst) {
  ResourcesManager* r = Make(4, 1);
  for (int level = 1; level <= 4; ++level) {
    SetLevel(level);
    r->mapLast = {};
    EXPECT_EQ(Index(r->GetMap()), level - 1) << "level " << level;
  }

  std::set<int> drawn;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    engine::Random::InitState(seed);
    // Gives levels 5 to 11, all past the four maps: seed 6 gives 11, seed 7 gives 5 again.
    SetLevel(5 + static_cast<int>(seed % 7));
    // Emptying mapLast drops the remembered map, so the first call draws and the two calls after
    // it must repeat that draw.
    r->mapLast = {};
    int first = Index(r->GetMap());
    drawn.insert(first);
    // Rebuilds before the next win (home entry, retry after a loss) reuse the choice.
    EXPECT_EQ(Index(r->GetMap()), first);
    EXPECT_EQ(Index(r->GetMap()), first);
  }
  // With ignoreFirstMapRandom at 1, index 0 is never drawn, while the 60 fixed seeds reach all the
  // others.
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
  EXPECT_TRUE(t.logs.Entries().empty());
}

TEST_F(MapChoiceTest, TemplatesAreCachedByIndexModuloTheCount) {
  ResourcesManager* r = Make(4, 0);
  const engine::TemplateAsset* map1 = r->_GetMap(1).asset;
  ASSERT_NE(map1, nullptr);
  EXPECT_EQ(r->_GetMap(5).asset, map1);
  // The index wraps downwards too: -1 gives 3, where the plain C++ remainder of -1 by 4 would be
  // -1.
  EXPECT_EQ(Index(r->_GetMap(-1)), 3);
}

TEST_F(MapChoiceTest, MissingTemplateIsEmptyAndLookedUpAgainNextTime) {
  std::filesystem::remove(t.resources.Dir() / "Maps/Map2.template.json");
  ResourcesManager* r = Make(4, 0);
  SetLevel(3);
  engine::Template<game::Map> missing = r->GetMap();
  EXPECT_FALSE(missing);
  // The empty template still carries the path that was tried. The failure must not be cached, or
  // the file written next would not be found.
  EXPECT_EQ(missing.path, "Maps/Map2");

  WriteMap(2);
  EXPECT_EQ(Index(r->GetMap()), 2);
}

TEST_F(MapChoiceTest, BadCountsAndLevelsAreLoggedAndClamped) {
  struct Case {
    int numberMaps, ignoreFirstMapRandom, level;
    std::set<int> allowed;  // {-1}: no map
    const char* logged;     // nullptr: nothing
  };
  const Case cases[] = {
      {0, 0, 1, {-1}, "numberMaps is 0"},
      {-2, 0, 1, {-1}, "numberMaps is 0"},
      {4, 1, 0, {0}, "stored level 0 is below 1"},
      {4, 1, -3, {0}, "stored level -3 is below 1"},
      {4, 4, 9, {0, 1, 2, 3}, "ignoreFirstMapRandom 4 is outside the 4 maps"},
      {4, -1, 9, {0, 1, 2, 3}, "ignoreFirstMapRandom -1 is outside the 4 maps"},
      {4, 9, 2, {1}, nullptr},  // the lowest index only matters past the last map
      {1, 0, 7, {0}, nullptr},
  };
  for (const Case& c : cases) {
    // The expected count of one error is per case, so entries of the case before have to go first.
    t.logs.Clear();
    SetLevel(c.level);
    ResourcesManager* r = Make(c.numberMaps, c.ignoreFirstMapRandom);
    EXPECT_TRUE(c.allowed.count(Index(r->GetMap()))) << c.numberMaps << " maps, level " << c.level;
    if (c.logged)
      EXPECT_EQ(t.logs.Count(engine::LogLevel::Error, c.logged), 1) << c.logged;
    else
      EXPECT_TRUE(t.logs.Entries().empty()) << c.numberMaps << " maps, level " << c.level;
  }
}

}  // namespace
