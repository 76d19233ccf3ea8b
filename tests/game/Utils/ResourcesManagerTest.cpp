/*
 * Checks the choices a ResourcesManager makes: a map and an enemy wave for a level, a creature for
 * a set of ingredients, an animation value and a colour for an ingredient kind. Map and wave
 * choices depend on the level in the store, so tests write it there before they ask. The fixtures
 * feed the manager small template files made on the spot, and creature fields are filled through
 * the same JSON route a scene uses. The last test takes the fields of the shipped scene instead
 * and builds the templates they name.
 */
#include "game/Utils/ResourcesManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Camera/Camera.h"
#include "engine/JsonFieldReader.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Random.h"
#include "game/Cam.h"
#include "game/Laboratory/Fetus.h"
#include "game/Game.h"
#include "game/Map/Map.h"
#include "game/PNJ/Creature.h"
#include "game/PNJ/Enemy.h"
#include "game/Tools/ColorTools.h"
#include "game/Utils/DataManager.h"
#include "support/TestKit.h"

namespace {

using game::DnaType;
using game::FacultyType;
using game::ResourcesManager;

// Starts with Map0 to Map3 on disk and a DataManager in the world. Tests may then remove a file or
// build managers with other counts.
struct MapChoiceTest : ::testing::Test {
  testkit::TestWorld t;

  void SetUp() override {
    t.world->CreateGameObject("DataManager")->AddComponent<game::DataManager>();
    for (int i : {0, 1, 2, 3}) WriteMap(i);
  }
  void WriteMap(int i) {
    std::string name = "Map" + std::to_string(i);
    t.resources.Write("Maps/" + name + ".template.json",
                      R"({"root": {"name": ")" + name + R"(", "components": [{"type": "Map"}]}})");
  }
  // The object is inactive while the two numbers are set, so code that runs on activation already
  // sees them. Each call adds another manager to the world, so a test can have several.
  ResourcesManager* Make(int numberMaps, int ignoreFirstMapRandom) {
    engine::GameObject* go = t.world->CreateGameObject("ResourcesManager");
    go->SetActive(false);
    auto* r = go->AddComponent<ResourcesManager>();
    r->numberMaps = numberMaps;
    r->ignoreFirstMapRandom = ignoreFirstMapRandom;
    go->SetActive(true);
    return r;
  }
  // Writes the store directly, which lets a test plant levels such as 0 or -3 that stepping down
  // through the DataManager would not reach.
  void SetLevel(int level) { t.store.SetInt("LEVEL1", level); }
  // Index of the chosen map, -1 when there is none.
  static int Index(const engine::Template<game::Map>& map) {
    if (!map) return -1;
    // Cuts off "Maps/Map" and reads the number that follows, so "Maps/Map2" gives 2.
    return std::stoi(map.asset->Path().substr(std::string("Maps/Map").size()));
  }
};

TEST_F(MapChoiceTest, LevelsUseTheMapsInOrderThenOneRandomMapPastTheFirst) {
  ResourcesManager* r = Make(4, 1);
  for (int level = 1; level <= 4; ++level) {
    SetLevel(level);
    // mapLast holds the choice already made. Clearing it plays the part of a win; otherwise the
    // next GetMap could hand back the map of the level before.
    r->mapLast = {};
    EXPECT_EQ(Index(r->GetMap()), level - 1) << "level " << level;
  }

  std::set<int> drawn;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    engine::Random::InitState(seed);
    // seed % 7 spreads the level over 5 to 11, all of them past the four maps, so each pass takes
    // the random branch.
    SetLevel(5 + static_cast<int>(seed % 7));
    r->mapLast = {};
    int first = Index(r->GetMap());
    drawn.insert(first);
    // Rebuilds before the next win (home entry, retry after a loss) reuse the choice.
    EXPECT_EQ(Index(r->GetMap()), first);
    EXPECT_EQ(Index(r->GetMap()), first);
  }
  // Says two things at once: map 0 is never drawn because the lowest random index is 1, and 60
  // seeds are enough for each of the other three to turn up.
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
  EXPECT_TRUE(t.logs.Entries().empty());
}

// With four maps, 5 wraps to 1 and yields the very same asset pointer, not a second load. -1 wraps
// to 3, although the % operator of C++ alone would leave it at -1.
TEST_F(MapChoiceTest, TemplatesAreCachedByIndexModuloTheCount) {
  ResourcesManager* r = Make(4, 0);
  const engine::TemplateAsset* map1 = r->_GetMap(1).asset;
  ASSERT_NE(map1, nullptr);
  EXPECT_EQ(r->_GetMap(5).asset, map1);
  EXPECT_EQ(Index(r->_GetMap(-1)), 3);
}

TEST_F(MapChoiceTest, MissingTemplateIsEmptyAndLookedUpAgainNextTime) {
  std::filesystem::remove(t.resources.Dir() / "Maps/Map2.template.json");
  ResourcesManager* r = Make(4, 0);
  // Level 3 uses index 2, the file just removed.
  SetLevel(3);
  engine::Template<game::Map> missing = r->GetMap();
  EXPECT_FALSE(missing);
  // An empty result still carries the path it was looked up under, so a caller can tell which file
  // is absent.
  EXPECT_EQ(missing.path, "Maps/Map2");

  WriteMap(2);
  // The same manager finds the map once its file is back, so neither the cache nor mapLast may
  // hold on to a failed lookup.
  EXPECT_EQ(Index(r->GetMap()), 2);
}

TEST_F(MapChoiceTest, BadCountsAndLevelsAreLoggedAndClamped) {
  // allowed is a set because past the last map the result is random. With a lowest index of 4 or
  // -1 for four maps, the draw falls back to the whole range 0 to 3.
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
    // Cleared for each row, so the count of exactly 1 below belongs to this row's own call.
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

// ------------------------------------------------------------------------------- tables

// Every creature field names a template of its own name ("T/ForceHuman" ...), read as the scene reads it.
struct CreatureTableTest : MapChoiceTest {
  // Kept as a member so that the asset r was built from lives on after SetUp.
  std::unique_ptr<engine::TemplateAsset> holder;
  ResourcesManager* r = nullptr;

  void SetUp() override {
    MapChoiceTest::SetUp();
    engine::FieldLister lister;
    // This first manager only serves to list the field names; the one under test is instantiated
    // at the end from the JSON built here.
    Make(4, 0)->VisitFields(lister);
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& e : lister.entries) {
      // Fields with "Pref" in their name are templates too, but not creatures, so they get no file
      // and stay unset.
      if (e.kind != "template" || e.name.find("Pref") != std::string::npos) continue;
      t.resources.Write("T/" + e.name + ".template.json", R"({"root": {"name": "x", "components": [{"type": "Creature"}]}})");
      fields[e.name] = "T/" + e.name;
    }
    // Guards the name filter above: a creature field that is added, dropped or given a name
    // containing "Pref" changes the count and stops the test here.
    ASSERT_EQ(fields.size(), 20u);
    holder = engine::TemplateAsset::FromText(
        nlohmann::json{{"root", {{"components", {{{"type", "ResourcesManager"}, {"fields", fields}}}}}}}.dump(), "T/Holder");
    r = t.world->Instantiate(holder.get())->GetComponent<ResourcesManager>();
  }
  // Drops the leading "T/" from the path, which leaves the name of the field the choice came from.
  std::string Choose(const std::vector<FacultyType>& f, const std::vector<DnaType>& d) {
    engine::Template<game::Creature> chosen = r->GetCreature(f, d);
    return chosen ? chosen.path.substr(2) : "none";
  }
};

TEST_F(CreatureTableTest, DnaCountsAndFacultyMixChooseTheFighter) {
  using F = FacultyType;
  using D = DnaType;
  // Columns: force only, speed only, life only, force and speed, force and life, speed and life, other.
  const std::vector<F> mixes[] = {{F::Force}, {F::Speed}, {F::Life}, {F::Speed, F::Force},
                                  {F::Life, F::Force}, {F::Speed, F::Life}, {F::Force, F::Force}};
  struct Row {
    std::vector<D> dna;
    std::array<const char*, 7> expected;
  };
  // These DNA counts have no fighter by design; the log check at the end shows that an empty
  // result is not reported as an error.
  const char* none = "none";
  // What matters is how many of each kind there are, not their order. One dino and one monster
  // give DinoMonster only in the last column, and a second dino turns that into BasicMonster. Two
  // dinos without a monster, or two monsters with or without a dino, give nothing.
  const Row rows[] = {
      {{}, {"ForceHuman", "SpeedHuman", "LifeHuman", "SpeedForceHuman", "ForceLifeHuman", "SpeedLifeHuman", "ForceHuman"}},
      {{D::Dino}, {"ForceDino", "SpeedDino", "LifeDino", "BasicDino", "BasicDino", "BasicDino", "BasicDino"}},
      {{D::Monster, D::Dino}, {"ForceMonster", "SpeedMonster", "LifeMonster", "BasicMonster", "BasicMonster", "BasicMonster", "DinoMonster"}},
      {{D::Monster}, {"ForceMonster", "SpeedMonster", "LifeMonster", "BasicMonster", "BasicMonster", "BasicMonster", "BasicMonster"}},
      {{D::Dino, D::Monster, D::Dino}, {"ForceMonster", "SpeedMonster", "LifeMonster", "BasicMonster", "BasicMonster", "BasicMonster", "BasicMonster"}},
      {{D::Dino, D::Dino}, {none, none, none, none, none, none, none}},
      {{D::Monster, D::Monster}, {none, none, none, none, none, none, none}},
      {{D::Monster, D::Dino, D::Monster}, {none, none, none, none, none, none, none}},
  };
  for (const Row& row : rows)
    for (size_t i = 0; i < 7; ++i)
      EXPECT_EQ(Choose(mixes[i], row.dna), row.expected[i]) << "DNA row of " << row.dna.size() << ", column " << i;
  EXPECT_TRUE(t.logs.Entries().empty());
}

// A solar faculty is decided before the DNA is weighed: Water with two monsters gives SolarWater,
// though two monsters alone give none. Among several, Fire beats Water and Water beats Leaf,
// whatever their place in the list.
TEST_F(CreatureTableTest, SolarIngredientsWinAndOtherKindsWeighNothing) {
  using F = FacultyType;
  using D = DnaType;
  struct Case {
    std::vector<F> faculties;
    std::vector<D> dna;
    const char* expected;
  };
  // The last case mixes in kinds that have no say. Once they are left out, one Life faculty and no
  // DNA remain, hence LifeHuman.
  const Case cases[] = {
      {{F::Force}, {}, "ForceHuman"},
      {{F::Force, F::Force}, {}, "ForceHuman"},
      {{F::Speed, F::Life}, {D::Dino}, "BasicDino"},
      {{}, {D::Dino, D::Monster}, "DinoMonster"},
      {{}, {D::Dino, D::Dino, D::Monster}, "BasicMonster"},
      {{F::Water, F::Force}, {D::Monster, D::Monster}, "SolarWater"},
      {{F::Money}, {D::Human}, "ForceHuman"},
      {{}, {}, "ForceHuman"},
      {{F::Force, F::Speed, F::Life}, {}, "ForceHuman"},
      {{F::Leaf, F::Water, F::Fire}, {}, "SolarFire"},
      {{F::Leaf, F::Water}, {D::Dino}, "SolarWater"},
      {{F::Leaf}, {D::Dino, D::Dino}, "SolarLeaf"},
      {{}, {D::Dino}, "BasicDino"},
      {{}, {D::Monster}, "BasicMonster"},
      {{F::SpeedForce, F::SpeedLife, F::ForceLife, F::Placebo, F::Money, F::Life}, {D::Animal, D::Robot, D::Placebo},
       "LifeHuman"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Choose(c.faculties, c.dna), c.expected) << c.expected;
}

TEST_F(CreatureTableTest, ChosenTemplateThatIsNotSetIsLoggedByFieldName) {
  // Only this field is emptied, so the SolarWater check further down shows that the other choices
  // still work.
  r->SolarFire = {};
  EXPECT_EQ(Choose({FacultyType::Fire}, {}), "none");
  EXPECT_EQ(t.logs.Count(engine::LogLevel::Error, "creature template 'SolarFire' is not set"), 1);
  EXPECT_EQ(Choose({FacultyType::Water}, {}), "SolarWater");
}

TEST_F(MapChoiceTest, EnemyWavesPastLevel30RepeatWaves25To29ByTheStoredLevel) {
  ResourcesManager* r = Make(4, 0);
  // Wave n holds n (empty) entries, so a wave reads as its length.
  std::vector<ResourcesManager::EnemyList*> waves = {
      &r->enemyListLevel1,  &r->enemyListLevel2,  &r->enemyListLevel3,  &r->enemyListLevel4,  &r->enemyListLevel5,
      &r->enemyListLevel6,  &r->enemyListLevel7,  &r->enemyListLevel8,  &r->enemyListLevel9,  &r->enemyListLevel10,
      &r->enemyListLevel11, &r->enemyListLevel12, &r->enemyListLevel13, &r->enemyListLevel14, &r->enemyListLevel15,
      &r->enemyListLevel16, &r->enemyListLevel17, &r->enemyListLevel18, &r->enemyListLevel19, &r->enemyListLevel20,
      &r->enemyListLevel21, &r->enemyListLevel22, &r->enemyListLevel23, &r->enemyListLevel24, &r->enemyListLevel25,
      &r->enemyListLevel26, &r->enemyListLevel27, &r->enemyListLevel28, &r->enemyListLevel29, &r->enemyListLevel30};
  // Gives wave 1 one entry, wave 2 two, and so on up to 30, so no two waves have the same length.
  for (size_t i = 0; i < waves.size(); ++i) waves[i]->resize(i + 1);

  struct Case {
    int stored, argument, wave;
  };
  // An argument from 1 to 30 is used directly and 0 stands for the stored level. Outside the waves
  // the results follow 25 + stored % 5: 31 gives 26, 35 gives 25, 1000 gives 25. The remainder
  // keeps its sign in C++, so a stored -3 gives 25 - 3 = 22.
  const Case cases[] = {
      {1, 0, 1},   {17, 0, 17}, {30, 0, 30}, {31, 0, 26}, {32, 0, 27}, {34, 0, 29}, {35, 0, 25},
      {36, 0, 26}, {40, 0, 25}, {1000, 0, 25},
      {5, 12, 12},   // a level in range is taken as asked
      {7, 45, 27},   // past the last wave the stored level decides, not the argument
      {33, -1, 28},
      {0, 0, 25},    // a bad stored level still lands on a wave
      {-3, 0, 22},
  };
  for (const Case& c : cases) {
    SetLevel(c.stored);
    EXPECT_EQ(r->GetEnemyListOfCurrentLevel(c.argument).size(), static_cast<size_t>(c.wave))
        << "stored " << c.stored << ", argument " << c.argument;
  }
}

TEST(ResourcesManagerTables, AttackAnimationValueOfEveryFaculty) {
  using F = FacultyType;
  // The combined kinds do not simply follow their first half: SpeedForce has the value 3 to
  // itself, SpeedLife shares 2 with Life, and ForceLife shares 1 with Speed. The kinds without an
  // entry of their own give 0, the same as Force.
  const std::pair<F, float> cases[] = {{F::Placebo, 0}, {F::Force, 0},      {F::Speed, 1},     {F::Life, 2},
                                       {F::SpeedForce, 3}, {F::SpeedLife, 2}, {F::ForceLife, 1}, {F::Money, 0},
                                       {F::Fire, 0},    {F::Water, 0},      {F::Leaf, 0}};
  for (auto [faculty, value] : cases)
    EXPECT_EQ(ResourcesManager::GetAttackAnimationValue(faculty), value) << static_cast<int>(faculty);
}

TEST_F(MapChoiceTest, FluidColoursComeFromTheGamesColourToolByKind) {
  ResourcesManager* r = Make(4, 0);
  // Without a game, or a game without its colour tool, the colour is transparent black, logged.
  EXPECT_EQ(r->GetFacultyTypeColor(FacultyType::Force), engine::Color::Clear());
  auto* game = t.world->CreateGameObject("Game")->AddComponent<game::Game>();
  EXPECT_EQ(r->GetDnaTypeColor(DnaType::Dino), engine::Color::Clear());
  // One error comes from the faculty call without a game and one from the DNA call with a game
  // that has no tool, so both functions are covered.
  EXPECT_EQ(t.logs.Count(engine::LogLevel::Error, "no colour tool"), 2);

  auto* palette = t.world->CreateGameObject("ColorTools")->AddComponent<game::ColorTools>();
  // The seven colours all differ, so a kind mapped to the wrong field cannot pass by chance.
  palette->blue = {0, 0, 1};
  palette->green = {0, 1, 0};
  palette->red = {1, 0, 0};
  palette->grey = {0.5f, 0.5f, 0.5f};
  palette->brown = {0.6f, 0.4f, 0.2f};
  palette->pink = {1, 0.7f, 0.8f};
  palette->purpule = {0.6f, 0.4f, 1};
  game->colorTool = palette;
  using F = FacultyType;
  // Only Force, Speed and Life have a colour of their own. The other kinds listed, the mixed
  // SpeedForce included, fall back to grey.
  const std::pair<F, engine::Color> faculties[] = {
      {F::Force, palette->blue},      {F::Speed, palette->green}, {F::Life, palette->red},  {F::Placebo, palette->grey},
      {F::SpeedForce, palette->grey}, {F::Money, palette->grey},  {F::Fire, palette->grey}, {F::Leaf, palette->grey}};
  for (auto [faculty, color] : faculties)
    EXPECT_EQ(r->GetFacultyTypeColor(faculty), color) << static_cast<int>(faculty);
  using D = DnaType;
  const std::pair<D, engine::Color> kinds[] = {{D::Dino, palette->brown},      {D::Animal, palette->pink},
                                               {D::Monster, palette->purpule}, {D::Placebo, palette->grey},
                                               {D::Human, palette->grey},      {D::Robot, palette->grey}};
  for (auto [kind, color] : kinds) EXPECT_EQ(r->GetDnaTypeColor(kind), color) << static_cast<int>(kind);
  // Still the two errors from before the tool was set: falling back to grey is a normal answer and
  // is not logged.
  EXPECT_EQ(t.logs.Count(engine::LogLevel::Error, "no colour tool"), 2);
}

// ------------------------------------------------------------------------- shipped content

// Every template field (list elements included) of a component, by field name.
class TemplateFields final : public engine::FieldVisitor {
 public:
  std::vector<std::pair<std::string, std::string>> found;  // field name, resource path

  void Field(std::string_view, bool&) override {}
  void Field(std::string_view, int&) override {}
  void Field(std::string_view, unsigned&) override {}
  void Field(std::string_view, float&) override {}
  void Field(std::string_view, double&) override {}
  void Field(std::string_view, std::string&) override {}
  void Field(std::string_view, engine::Vector2&) override {}
  void Field(std::string_view, engine::Vector3&) override {}
  void Field(std::string_view, engine::Quaternion&) override {}
  void Field(std::string_view, engine::Color&) override {}
  void Link(std::string_view, engine::LinkSlot&) override {}
  // List elements arrive with an empty name, so they are filed under the name of the list being
  // walked. That is how an enemy in a wave keeps its enemyListLevel name.
  void Asset(std::string_view name, engine::AssetSlot& slot) override {
    if (std::string_view(slot.kind) == "template") found.emplace_back(name.empty() ? list : std::string(name), slot.path);
  }
  // Remembers the name for the elements that follow and returns true so that they are visited. The
  // size is left alone because this visitor only looks.
  bool BeginList(std::string_view name, size_t&) override {
    list = std::string(name);
    return true;
  }
  void BeginElement(size_t) override {}
  void EndElement() override {}
  void EndList() override {}
  bool BeginRecord(std::string_view) override { return true; }
  void EndRecord() override {}
  // Tells the component that its fields are being read out, not filled in, so the visit leaves
  // them as they are.
  bool IsReading() const override { return false; }
  using engine::FieldVisitor::Field;

 private:
  std::string list;
};

TEST(ShippedFighters, EveryTemplateTheSceneNamesBuildsItsFighterAndAnimatesQuietly) {
  testkit::TestWorld t;
  t.resources.LinkShippedExcept({});
  // Where fighters stand in the game: on a baked floor, with the camera rig's camera for their life displays.
  engine::GameObject* floor = t.world->CreateGameObject("Floor");
  // The box is 0.5 high and centred at -0.25, which puts its top face at y = 0.
  floor->transform()->SetPosition({0, -0.25f, 0});
  floor->AddComponent<engine::BoxCollider>()->size = {20, 0.5f, 20};
  floor->AddComponent<engine::NavMeshSurface>();
  auto* rig = t.world->CreateGameObject("Cam")->AddComponent<game::Cam>();
  rig->qbCamera = t.world->CreateGameObject("Camera", rig->transform)->AddComponent<engine::Camera>();
  // Only the ResourcesManager's fields are taken from the scene; its other objects are not built,
  // which keeps the test to the templates these fields name.
  nlohmann::json scene = nlohmann::json::parse(t.resources.ReadShipped("Scenes/Main.scene.json"));
  nlohmann::json fields;
  for (auto& root : scene["roots"])
    for (auto& c : root.value("components", nlohmann::json::array()))
      if (c["type"] == "ResourcesManager") fields = c["fields"];
  // fields stays null when no root carries a ResourcesManager, so the test ends here instead of
  // building an empty one.
  ASSERT_TRUE(fields.is_object());
  std::unique_ptr<engine::TemplateAsset> holder = engine::TemplateAsset::FromText(
      nlohmann::json{{"root", {{"name", "ResourcesManager"}, {"components", {{{"type", "ResourcesManager"}, {"fields", fields}}}}}}}
          .dump(),
      "Test/ResourcesManager");
  ASSERT_TRUE(holder);
  auto* r = t.world->Instantiate(holder.get())->GetComponent<ResourcesManager>();
  ASSERT_NE(r, nullptr);

  TemplateFields named;
  r->VisitFields(named);
  // Keyed by path, so an enemy that appears in many waves is loaded and built once.
  std::map<std::string, std::string> kindOf;  // path -> "Creature", "Enemy" or "object"
  int creatures = 0;
  for (const auto& [field, path] : named.found) {
    if (path.empty()) continue;  // not set in the scene
    // rfind with position 0 matches only at the start of the name, so this is a prefix test. It
    // comes first, and a field that is neither a wave nor a Pref counts as a creature.
    const std::string kind = field.rfind("enemyListLevel", 0) == 0 ? "Enemy"
                             : field.find("Pref") != std::string::npos ? "object"
                                                                       : "Creature";
    // Counted per field, before the map merges equal paths, so two fields that share a template
    // still count as two.
    if (kind == "Creature") ++creatures;
    kindOf[path] = kind;
  }
  EXPECT_EQ(creatures, 20);
  kindOf["Creatures/FetusHuman"] = "Fetus";  // held by the laboratory
  kindOf["Creatures/FetusDino"] = "Fetus";

  // Entries of kind "object" match no branch below; for them it is enough that the template loads
  // and builds.
  for (const auto& [path, kind] : kindOf) {
    const engine::TemplateAsset* asset = engine::TemplateAsset::Load(path);
    ASSERT_NE(asset, nullptr) << path;
    engine::GameObject* go = t.world->Instantiate(asset);
    ASSERT_NE(go, nullptr) << path;
    if (kind == "Creature") {
      auto* c = go->GetComponent<game::Creature>();
      ASSERT_NE(c, nullptr) << path;
      EXPECT_TRUE(c->visual.Get()) << path;
      EXPECT_GT(c->life, 0) << path;
      EXPECT_EQ(go->tag, "Creature") << path;
    } else if (kind == "Enemy") {
      auto* e = go->GetComponent<game::Enemy>();
      ASSERT_NE(e, nullptr) << path;
      EXPECT_TRUE(e->visual.Get()) << path;
      EXPECT_GT(e->life, 0) << path;
    } else if (kind == "Fetus") {
      EXPECT_NE(go->GetComponent<game::Fetus>(), nullptr) << path;
    }
  }
  // Every clip finds the limbs it moves.
  t.Step(10);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list. The check covers the building above as well as the ten steps.
  EXPECT_TRUE(t.logs.Entries().empty()) << t.logs.Entries().front().message;

  // Waves grow with the level and fit the arenas' ten enemy positions.
  size_t previous = 1;
  // The level is passed as an argument within range, so the wave is taken as asked and does not
  // depend on a stored level.
  for (int level = 1; level <= ResourcesManager::NUMBER_ENEMY_LISTS; ++level) {
    const ResourcesManager::EnemyList& wave = r->GetEnemyListOfCurrentLevel(level);
    // previous starts at 1, so the first wave cannot be empty. Later waves may be as long as the
    // one before but not shorter.
    EXPECT_GE(wave.size(), previous) << "level " << level;
    EXPECT_LE(wave.size(), 10u) << "level " << level;
    for (const auto& enemy : wave) EXPECT_TRUE(enemy) << "level " << level << " " << enemy.path;
    previous = wave.size();
  }
}

}  // namespace
