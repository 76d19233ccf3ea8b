// The shipped laboratory: the main scene's structure, its registry entries, the stack zones, kiosks and
// respawn volumes, the coin and label templates and the level maps' starting coins.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/LogCapture.h"
#include "engine/Physics/BoxCollider.h"
#include "game/FloatingText/FloatingText.h"
#include "game/Game.h"
#include "game/GameSession.h"
#include "game/Laboratory/Computeur.h"
#include "game/Laboratory/FightStack/PrepareFightZone.h"
#include "game/Laboratory/FightStack/StackFightZone.h"
#include "game/Laboratory/Gate.h"
#include "game/Laboratory/Laboratory.h"
#include "game/Laboratory/Pump.h"
#include "game/Laboratory/PnjAssistante.h"
#include "game/Laboratory/WorldFightButton.h"
#include "game/Map/Map.h"
#include "game/Map/MapManager.h"
#include "game/Map/Money.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/ResourcesManager.h"
#include "support/TestKit.h"

namespace {

using game::QBBehaviour;

// Starts a whole game session from a fixed seed and runs one frame, so the tests read the scene
// after its first update. The constructor checks with EXPECT because the fatal ASSERT macros
// cannot be used in a constructor.
struct MainScene {
  MainScene() {
    session = std::make_unique<game::GameSession>(game::SessionOptions{.seed = 9});
    EXPECT_TRUE(session->Start());
    session->Step();
  }
  ~MainScene() { session->Quit(); }
  testkit::BuildFlags flags{false, 0};
  // Declared before the session so that it is already capturing while the session is built and
  // started, and outlives it on the way down.
  engine::LogCapture logs;
  std::unique_ptr<game::GameSession> session;
};

// Counts coins at any depth, inactive ones included, and checks each coin's tag and resting state
// on the way. Those checks do not stop the count, so the total stays right when one fails.
int CoinsUnder(const engine::GameObject* root) {
  int n = 0;
  for (game::Money* m : root->GetComponentsInChildren<game::Money>(true)) {
    ++n;
    EXPECT_EQ(m->gameObject->tag, "Money");
    EXPECT_FALSE(m->isJump || m->isGoToPlayer) << "placed coins wait to be picked up";
  }
  return n;
}

TEST(LaboratoryContent, TheMainSceneHoldsOneLaboratoryWiredIntoTheMapRegistry) {
  MainScene scene;
  EXPECT_EQ(scene.logs.Count(engine::LogLevel::Error, ""), 0) << (scene.logs.Entries().empty() ? "" : scene.logs.Entries()[0].message);
  game::MapManager* maps = QBBehaviour::GAME->currentMapManager.Get();
  ASSERT_NE(maps, nullptr);
  game::Laboratory* lab = maps->laboratory.Get();
  ASSERT_NE(lab, nullptr);
  ASSERT_NE(maps->computeur.Get(), nullptr);
  ASSERT_NE(maps->pnjAssistante.Get(), nullptr);
  EXPECT_NE(maps->pnjAssistante->GetComponent<game::PnjAssistante>(), nullptr);
  QBBehaviour::GAME->SetState(game::Game::States::Playing);  // by hand: skips the home menu
  EXPECT_FALSE(maps->pnjAssistante->activeSelf()) << "the assistant kiosk is hidden on level 1";

  // The cast checks the concrete type behind worldButton, not just that something is assigned.
  ASSERT_NE(dynamic_cast<game::WorldFightButton*>(lab->worldButton.Get()), nullptr);
  EXPECT_FALSE(lab->worldButton->isActive);
  EXPECT_TRUE(lab->fetusHumanPref && lab->fetusDinoPref);
  ASSERT_NE(lab->gate.Get(), nullptr);
  EXPECT_TRUE(lab->gate->door);
  // The pumps list names every station pump of the scene, once.
  ASSERT_FALSE(lab->pumps.empty());
  ASSERT_TRUE(lab->pumps[0]);
  // The reference set is every pump under the parent of the first listed one, inactive pumps
  // included, so it relies on the station pumps sharing that parent. Equal sizes together with a
  // count of exactly one for each pump rule out missing, repeated and foreign entries.
  const std::vector<game::Pump*> shipped =
      lab->pumps[0]->transform->parent()->gameObject->GetComponentsInChildren<game::Pump>(true);
  EXPECT_EQ(lab->pumps.size(), shipped.size());
  for (game::Pump* p : shipped)
    EXPECT_EQ(std::count(lab->pumps.begin(), lab->pumps.end(), p), 1) << p->gameObject->name;

  // Capacity level 1 is live: its three slots are the laboratory's; the other zones are hidden.
  game::PrepareFightZone* zones = lab->prepareFightZone.Get();
  ASSERT_NE(zones, nullptr);
  ASSERT_EQ(zones->stackFightZones.size(), 3u);
  // Zone i holds i + 3 slots, so the three levels offer 3, 4 and 5.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(zones->stackFightZones[i]->stacks.size(), i + 3) << i;
  ASSERT_EQ(lab->stackList.size(), 3u);
  // Compares the slot object itself, since a matching size alone would not show that the
  // laboratory uses the first zone's slots.
  EXPECT_EQ(lab->stackList[0].Get(), zones->stackFightZones[0]->stacks[0].Get());
  EXPECT_EQ(zones->tCreatureQuantity->text, "0/3");

  // Respawn volumes: triggers below the floor, none overlapping where the player walks.
  int respawners = 0;
  for (engine::BoxCollider* box : lab->gameObject->GetComponentsInChildren<engine::BoxCollider>(true)) {
    if (!box->CompareTag("Respawner")) continue;
    ++respawners;
    EXPECT_TRUE(box->isTrigger);
    // Even the highest point of the box must lie below zero, so a volume reaching up to floor
    // height fails.
    EXPECT_LT(box->bounds().max().y, 0.0f) << box->gameObject->name;
  }
  EXPECT_EQ(respawners, 4);

  // The level map of level 1 is Map0, with 100 in coins; the player starts with nothing.
  ASSERT_NE(QBBehaviour::GAME->map.Get(), nullptr);
  // Each coin counts as 10, so the expected 100 means ten coins, the same number the template test
  // expects of map 0.
  EXPECT_EQ(CoinsUnder(QBBehaviour::GAME->map->gameObject) * 10, 100);
  EXPECT_EQ(QBBehaviour::DATAMANAGER->GetMoney(), 0);
}

TEST(LaboratoryContent, TemplatesOfCoinsLabelsAndEveryLevelMap) {
  MainScene scene;
  game::ResourcesManager* resources = QBBehaviour::RESOURCESMANAGER.Get();
  ASSERT_NE(resources, nullptr);
  ASSERT_TRUE(resources->moneyPref);
  ASSERT_TRUE(resources->floatingTextMoneyPref);
  engine::GameObject* label = engine::Instantiate(resources->floatingTextMoneyPref.asset);
  ASSERT_NE(label, nullptr);
  auto* text = label->GetComponentInChildren<game::FloatingText>();
  ASSERT_NE(text, nullptr);
  text->SetText("+10");
  EXPECT_EQ(text->textMesh->text, "+10");

  // Fatal on purpose: the loop below runs over exactly five maps and indexes the five expected
  // counts.
  ASSERT_EQ(resources->numberMaps, 5);
  const int expectedCoins[] = {10, 8, 6, 5, 4};
  for (int i = 0; i < 5; ++i) {
    engine::Template<game::Map> map = resources->_GetMap(i);
    ASSERT_TRUE(map) << i;
    // The map is built into the running scene beside the level's own map. Counting starts from the
    // built root, so the coins of the two never mix.
    engine::GameObject* built = engine::Instantiate(map.asset);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(CoinsUnder(built), expectedCoins[i]) << "Map" << i;
    for (const char* part : {"Floor", "WallBack", "WallLeft", "WallRight"}) {
      bool found = false;
      // Only direct children are searched, so a wall or floor moved under a grouping object would
      // count as absent.
      for (size_t c = 0; c < built->ChildCount(); ++c) found |= built->ChildAt(c)->name == part;
      EXPECT_TRUE(found) << "Map" << i << " " << part;
    }
    engine::Destroy(built);
  }
  // The capture began before the session started, so this covers errors from startup as well as
  // from building the label and all five maps.
  EXPECT_EQ(scene.logs.Count(engine::LogLevel::Error, ""), 0);
}

}  // namespace
