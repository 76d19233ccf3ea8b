// A new player's first level, headless in the real scene from a fresh data directory, through taps and the
// joystick only: the home screen's play button, the HUD's money, the tutorial's steps (coins, first pump,
// first growth machine, the hose), the gated pumps opening when it ends, the computer's free cash, and the
// back button home.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "e2e/ScriptedPlayer.h"
#include "engine/KeyValueStore.h"
#include "engine/LogCapture.h"
#include "game/Game.h"
#include "game/GameSession.h"
#include "game/Laboratory/Computeur.h"
#include "game/Laboratory/Ovitron.h"
#include "game/Laboratory/Pump.h"
#include "game/Laboratory/PumpTool.h"
#include "game/Map/Map.h"
#include "game/Map/MapManager.h"
#include "game/Menus/MenuGame.h"
#include "game/Menus/MenuHome.h"
#include "game/Tools/TutoStepTools.h"
#include "game/Tools/TutoTools.h"
#include "game/Utils/DataManager.h"
#include "e2e/GameRun.h"

namespace {

using engine::Vector3;
using States = game::Game::States;

using e2e::Find;
using e2e::PadOf;

engine::ui::RectTransform* Rect(engine::Component* widget) {
  return widget ? engine::ui::RectTransform::Find(widget->gameObject) : nullptr;
}

TEST(FirstLevelMenus, PlayCollectFollowTheTutorialClaimFreeCashAndGoBackHome) {
  const std::filesystem::path dir = e2e::FreshDir("first-level-menus");
  engine::LogCapture logs;
  game::SessionOptions options;
  options.dataDir = dir;
  options.seed = 21;
  auto session = std::make_unique<game::GameSession>(options);
  ASSERT_TRUE(session->Start());
  e2e::ScriptedPlayer player(*session);
  player.Frames(2);
  game::Game* g = game::QBBehaviour::GAME.Get();
  game::DataManager* data = game::QBBehaviour::DATAMANAGER.Get();
  ASSERT_TRUE(g && data);
  game::MenuHome* home = g->menuHome.Get();
  game::MenuGame* hud = g->menuGame.Get();

  // The home screen: the level and the play button.
  ASSERT_EQ(g->state(), States::Home);
  EXPECT_EQ(home->tCurrentLevel->text, "LEVEL 1");
  ASSERT_TRUE(player.Tap(Rect(home->bPlay.Get())));
  ASSERT_EQ(g->state(), States::Playing);
  EXPECT_FALSE(home->gameObject->activeSelf());
  EXPECT_TRUE(hud->gameObject->activeSelf());
  EXPECT_EQ(hud->tMoney->text, "0");

  // The tutorial's first step marks the coins; collecting them moves it on.
  game::TutoTools* tutorial = g->map->gameObject->GetComponentsInChildren<game::TutoTools>().front();
  player.Seconds(1.5f);
  ASSERT_TRUE(tutorial->steps[0]->isEnable);
  for (Vector3 at : {Vector3(-2.5f, 0, -4), Vector3(2.5f, 0, -4), Vector3(2.5f, 0, -6), Vector3(-2.5f, 0, -6)})
    ASSERT_TRUE(player.WalkTo(at, 0.3f));
  player.Seconds(1);
  EXPECT_EQ(hud->tMoney->text, "100");
  EXPECT_EQ(tutorial->currentTutorialStep, 1);

  // Then the first pump, the first growth machine and the pump's hose: standing on a pad buys it, taking the
  // hose enables the last step, which ends the tutorial a moment later.
  game::Pump* force = Find<game::Pump>(session->World(), "PumpForce");
  game::Pump* speed = Find<game::Pump>(session->World(), "PumpSpeed");
  game::Ovitron* machine = Find<game::Ovitron>(session->World(), "OvitronV1");
  ASSERT_TRUE(force && speed && machine);
  ASSERT_TRUE(player.WalkTo({0, 0, PadOf(force).z}));
  ASSERT_TRUE(player.WalkTo(PadOf(force), 0.3f));
  player.Seconds(1);
  EXPECT_TRUE(data->IsPumpForceUnlocked());
  EXPECT_EQ(tutorial->currentTutorialStep, 2);
  ASSERT_TRUE(player.WalkTo({PadOf(machine).x, 0, 8}));
  ASSERT_TRUE(player.WalkTo(PadOf(machine), 0.3f));
  player.Seconds(1);
  EXPECT_TRUE(data->IsOvitronV1Unlocked());
  EXPECT_EQ(hud->tMoney->text, "40");
  EXPECT_EQ(tutorial->currentTutorialStep, 3);
  ASSERT_TRUE(player.WalkTo({PadOf(force).x, 0, 8}));
  ASSERT_TRUE(player.WalkTo(PadOf(force), 0.3f));  // bought: it takes nothing more
  ASSERT_TRUE(player.WalkTo(force->pumpTool->transform->position(), 0.3f));
  player.Seconds(1);
  EXPECT_EQ(tutorial->currentTutorialStep, 4);
  EXPECT_FALSE(data->IsTutorialFinished());
  player.Seconds(5);
  EXPECT_TRUE(data->IsTutorialFinished());

  // The gated pumps take coins now: the speed pump takes what is left.
  ASSERT_TRUE(player.WalkTo(PadOf(speed), 0.3f));
  player.Seconds(2);
  EXPECT_EQ(hud->tMoney->text, "0");
  EXPECT_EQ(data->GetPumpSpeedCost(), 20);

  // The computer's free cash: never claimed, so claimable at once; ten coins fly in.
  game::Computeur* computer = g->currentMapManager->computeur.Get();
  ASSERT_TRUE(computer);
  ASSERT_TRUE(player.WalkTo({-7, 0, PadOf(speed).z - 3}));
  ASSERT_TRUE(player.WalkTo(computer->transform->position(), 0.4f));
  player.Seconds(1);
  ASSERT_TRUE(hud->uIComputeur->activeSelf());
  EXPECT_EQ(hud->textTimeLeft->text, "FREE");
  ASSERT_TRUE(player.Tap(Rect(hud->bFreeCash100.Get())));
  player.Seconds(3);
  EXPECT_EQ(hud->tMoney->text, "100");
  EXPECT_NE(data->GetLastFreeMoneyGetDateTime(), "0");

  // Back home: the level is not won, and the rebuilt map has no tutorial any more.
  ASSERT_TRUE(player.Tap(Rect(hud->bBack.Get())));
  EXPECT_EQ(g->state(), States::Home);
  EXPECT_TRUE(home->gameObject->activeSelf());
  EXPECT_EQ(home->tCurrentLevel->text, "LEVEL 1");
  player.Frames(2);
  EXPECT_TRUE(g->map->gameObject->GetComponentsInChildren<game::TutoTools>().empty());
  EXPECT_EQ(logs.Count(engine::LogLevel::Error, ""), 0);
  session->Quit();

  // Progress and the claim time were stored.
  engine::KeyValueStore store;
  store.Open(dir);
  EXPECT_EQ(store.GetInt("TUTORIAL1", 0), 1);
  EXPECT_EQ(store.GetInt("MONEY1", -1), 100);
  store.Close();
}

}  // namespace
