// The home, win and lose menus' actions behind their interstitials, and the HUD's back button, on the
// shipped scene. Unit tests: levels are stored and states entered by hand where a fight would lead (the
// fights are not built yet), and buttons are pressed from code.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Transform.h"
#include "fennick/Settings/SettingManager.h"
#include "game/Laboratory/WorldButton.h"
#include "game/Map/Map.h"
#include "game/Player/Player.h"
#include "tests/game/Menus/MenuRun.h"

namespace {

using menutest::MenuRun;
using menutest::States;

struct StateLog {
  explicit StateLog(game::Game* g) : link(g->onStateChanged.Connect([this](States s) { seen.push_back(s); })) {}
  std::vector<States> seen;
  engine::ScopedConnection link;
};

TEST(MenuHome, ShowsTheStoredLevelAndPlaysAtOnceWhenTheInterstitialIsRefused) {
  MenuRun run;
  run.StartAtLevel(7);
  ASSERT_EQ(run.game()->state(), States::Home);
  EXPECT_EQ(run.home()->tCurrentLevel->text, "LEVEL 7");

  // The state changes inside the click, after the sound.
  int soundsWhenPlaying = -1;
  engine::ScopedConnection link = run.game()->onStateChanged.Connect([&](States s) {
    if (s == States::Playing) soundsWhenPlaying = run.Sounds("SelectButton");
  });
  MenuRun::Tap(run.home()->bPlay);
  EXPECT_EQ(run.game()->state(), States::Playing);
  EXPECT_EQ(soundsWhenPlaying, 1);
  EXPECT_EQ(run.ads->interstitials, 1);
  EXPECT_FALSE(run.home()->gameObject->activeSelf());
  EXPECT_TRUE(run.hud()->gameObject->activeSelf());
}

// A settings window that counts its openings.
struct CountingSettings : fennick::SettingManager {
  int shown = 0;
  void Show() override { ++shown; }
};

// The settings buttons open the settings window without an interstitial; while the root has none (the
// window is not built yet) they are hidden.
TEST(MenuHome, TheSettingsButtonsOpenTheWindowWithoutAnInterstitialOrHideWithoutOne) {
  {
    MenuRun run;
    run.StartPlaying();
    EXPECT_FALSE(run.home()->bSetting->gameObject->activeSelf());
    EXPECT_FALSE(run.hud()->bSetting->gameObject->activeSelf());
  }
  MenuRun run;
  auto* settings = run.session->World().CreateGameObject("Settings")->AddComponent<CountingSettings>();
  run.Step();
  MenuRun::Tap(run.home()->bSetting);
  EXPECT_EQ(settings->shown, 1);
  EXPECT_EQ(run.ads->interstitials, 0);
  EXPECT_EQ(run.Sounds("SelectButton"), 1);
  EXPECT_EQ(run.game()->state(), States::Home);
  MenuRun::Tap(run.home()->bPlay);
  run.Step();
  MenuRun::Tap(run.hud()->bSetting);
  EXPECT_EQ(settings->shown, 2);
  EXPECT_EQ(run.ads->interstitials, 1);
}

// One request at a time: a second click while the ad is up asks for nothing and the completion runs once;
// showing the menu again frees the button, and the late completion of the old request does nothing.
TEST(MenuHome, ADoubleClickRunsTheCompletionOnceAndDisplayFreesAStuckRequest) {
  MenuRun run;
  run.Step();
  run.ads->holdInterstitials = true;
  StateLog log(run.game());

  MenuRun::Tap(run.home()->bPlay);
  MenuRun::Tap(run.home()->bPlay);
  EXPECT_EQ(run.ads->interstitials, 1);
  EXPECT_TRUE(run.home()->IsInterstitialPending());
  EXPECT_EQ(run.game()->state(), States::Home);

  // The ad never closes; the menu is shown again and the button asks again.
  run.home()->Display();
  EXPECT_FALSE(run.home()->IsInterstitialPending());
  MenuRun::Tap(run.home()->bPlay);
  EXPECT_EQ(run.ads->interstitials, 2);

  run.ads->Close(0);  // the stale request
  EXPECT_EQ(run.game()->state(), States::Home);
  run.ads->Close(1);
  EXPECT_EQ(run.game()->state(), States::Playing);
  EXPECT_FALSE(run.home()->IsInterstitialPending());
  EXPECT_EQ(run.Sounds("SelectButton"), 1);
  EXPECT_EQ(log.seen, (std::vector<States>{States::Playing}));
}

// After a win at level 3 the next button leads through its interstitial straight into level 4: listeners see
// Home then Playing, the home menu stays hidden, and the map has been rebuilt twice since the win.
TEST(MenuWin, NextGoesStraightIntoTheNextLevel) {
  MenuRun run;
  run.StartPlaying(3);
  run.game()->Win();  // what the fight would do
  ASSERT_EQ(run.game()->state(), States::Win);
  EXPECT_TRUE(run.win()->gameObject->activeSelf());
  EXPECT_EQ(run.Sounds("Win"), 1);
  EXPECT_EQ(run.data()->GetLevel(), 4);
  const engine::Ref<game::Map> mapOfTheWin = run.game()->map;
  run.Step();

  run.ads->holdInterstitials = true;
  StateLog log(run.game());
  MenuRun::Tap(run.win()->bNext);
  MenuRun::Tap(run.win()->bNext);
  EXPECT_EQ(run.game()->state(), States::Win) << "waits for the ad";
  run.ads->Close(0);
  EXPECT_EQ(run.ads->onScreen.size(), 1u);
  EXPECT_EQ(log.seen, (std::vector<States>{States::Home, States::Playing}));
  EXPECT_EQ(run.game()->state(), States::Playing);
  EXPECT_FALSE(run.home()->gameObject->activeSelf());
  EXPECT_FALSE(run.home()->isDisplayingAfterWin);
  EXPECT_TRUE(run.hud()->gameObject->activeSelf());
  EXPECT_FALSE(run.win()->gameObject->activeSelf());
  EXPECT_EQ(run.Sounds("SelectButtonWinLose"), 1);
  EXPECT_FALSE(run.fights()->IsFightRunning());
  run.Step();
  EXPECT_FALSE(mapOfTheWin) << "the map built at the win is gone";
  ASSERT_TRUE(run.game()->map);
  EXPECT_EQ(run.game()->map->gameObject->name, "Map3");
}

TEST(MenuLose, RetryCleansTheFightAndTheLaboratoryAndGoesHome) {
  MenuRun run;
  run.StartAtLevel(2);
  MenuRun::Tap(run.home()->bPlay);
  run.fights()->InitializeFight();
  run.game()->Lose();  // what the fight's last death would do
  ASSERT_EQ(run.game()->state(), States::Lose);
  EXPECT_EQ(run.Sounds("Lose"), 1);
  const std::string mapName = run.game()->map->gameObject->name;
  run.Step();

  MenuRun::Tap(run.lose()->bRetry);
  EXPECT_EQ(run.game()->state(), States::Home);
  EXPECT_TRUE(run.home()->gameObject->activeSelf());
  EXPECT_FALSE(run.fights()->IsFightRunning());
  EXPECT_FALSE(run.lab()->worldButton->isActive);
  run.Step();
  EXPECT_EQ(run.game()->map->gameObject->name, mapName) << "the same level again";
  EXPECT_EQ(run.data()->GetLevel(), 2);
}

// The back button goes home behind its interstitial with the model back at the player's origin. A running
// fight ends as the retry ends it (stack emptied); without one nothing is cleaned.
TEST(MenuGame, BackEndsARunningFightAndOtherwiseLeavesTheStackAlone) {
  for (bool fighting : {false, true}) {
    SCOPED_TRACE(fighting ? "during a fight" : "no fight");
    MenuRun run;
    run.StartPlaying();
    run.lab()->creatures.emplace_back(nullptr);  // a stacked creature (the list only is read)
    if (fighting) run.fights()->InitializeFight();
    run.character()->transform->SetLocalPosition(engine::Vector3(3, 0, 4));

    MenuRun::Tap(run.hud()->bBack);
    EXPECT_EQ(run.game()->state(), States::Home);
    EXPECT_EQ(run.ads->interstitials, 2);
    EXPECT_EQ(run.character()->transform->localPosition(), engine::Vector3(0));
    EXPECT_EQ(run.Sounds("SelectButtonWinLose"), 1);
    EXPECT_FALSE(run.fights()->IsFightRunning());
    EXPECT_EQ(run.lab()->creatures.size(), fighting ? 0u : 1u);
  }
}

}  // namespace
