// The HUD's panels on the shipped scene: the zoom, input while a panel closes, the capacity upgrade, the
// fight button, the assistant's reward, the rating prompt's reward. Unit tests: the level is entered and
// balances are given by hand, buttons pressed from code; the capacity pad, which belongs to the fights, is
// made here beside the shipped stack zones.
#include <gtest/gtest.h>

#include "engine/UI/CanvasGroup.h"
#include "engine/World.h"
#include "fennick/QBRatePopup.h"
#include "game/Laboratory/FightStack/PrepareFightZone.h"
#include "game/Laboratory/FightStack/UpgradePrepareFightZone.h"
#include "tests/game/Menus/MenuRun.h"

namespace {

using menutest::MenuRun;
using menutest::States;

// The shipped scene, playing.
struct Playing : MenuRun {
  explicit Playing(int level = 1) { StartPlaying(level); }
};

bool Open(const engine::Ref<engine::GameObject>& panel) {
  return panel->activeSelf() && panel->transform()->localScale() == engine::Vector3(1);
}

TEST(MenuGamePanels, OpenWithAZoomAndCloseWithAZoomOut) {
  Playing run;
  game::MenuGame* hud = run.hud();
  EXPECT_FALSE(hud->uIComputeur->activeSelf());
  hud->DisplayComputeurUi();
  EXPECT_EQ(hud->uIComputeur->transform()->localScale(), engine::Vector3(0)) << "starts from nothing";
  run.Seconds(0.3f);
  EXPECT_GT(hud->uIComputeur->transform()->localScale().x, 1.0f) << "out-back overshoots";
  run.Seconds(0.35f);
  EXPECT_TRUE(Open(hud->uIComputeur));

  hud->HideUi();
  EXPECT_TRUE(hud->uIComputeur->activeSelf());
  run.Seconds(0.35f);
  EXPECT_FALSE(hud->uIComputeur->activeSelf());
  EXPECT_EQ(hud->uIComputeur->transform()->localScale(), engine::Vector3(0));
}

// A panel opened again while its zoom-out runs stays open; a closing panel's buttons take no taps.
TEST(MenuGamePanels, AReopenedPanelStaysOpenAndAClosingOneTakesNoInput) {
  Playing run;
  game::MenuGame* hud = run.hud();
  for (float reopenAfter : {0.0f, 0.1f, 0.25f}) {
    SCOPED_TRACE(reopenAfter);
    hud->DisplayAssistanteUi(1);
    run.Seconds(0.7f);
    hud->HideUi();
    run.Seconds(reopenAfter);
    hud->DisplayAssistanteUi(1);
    run.Seconds(1.0f);
    EXPECT_TRUE(Open(hud->uIAssistanteUpgradeContainer));
    EXPECT_TRUE(hud->bCash->IsInteractable());
  }

  hud->HideUi();
  run.Step();
  EXPECT_TRUE(hud->uIAssistanteUpgradeContainer->activeSelf()) << "still zooming out";
  EXPECT_FALSE(hud->bCash->IsInteractable());
  MenuRun::Tap(hud->bCash);
  EXPECT_EQ(run.ads->rewardeds, 0);
}

// The capacity button costs 150 and raises the stored level by one; at the top level (three zones shipped)
// it takes nothing, and a double tap pays once.
TEST(MenuGamePanels, CapacityUpgradeCostsOneHundredFiftyUpToTheTopLevel) {
  struct Case {
    const char* what;
    int balance, storedLevel, taps;
    int balanceAfter, levelAfter;
    int fails;
  };
  const Case cases[] = {
      {"149 coins", 149, 1, 1, 149, 1, 1},
      {"150 coins", 150, 1, 1, 0, 2, 0},
      {"double tap", 400, 1, 2, 250, 2, 0},
      {"last level, double tap", 400, 2, 2, 250, 3, 0},
      {"top level", 400, 3, 1, 400, 3, 1},
      {"stored above the top", 400, 5, 1, 400, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuRun run;
    run.session->Store().SetInt("STACKLEVEL1", c.storedLevel);
    run.StartPlaying();
    engine::GameObject* padObject = run.session->World().CreateGameObject("UpgradePad");
    auto* pad = padObject->AddComponent<game::UpgradePrepareFightZone>();
    pad->prepareFightZone = run.lab()->prepareFightZone;
    run.maps()->upgradePrepareFightZone = pad;
    run.Step();
    run.character()->AddMoney(c.balance);
    run.hud()->DisplayUIUpgradePrepareFightZone();
    run.Seconds(0.7f);

    for (int i = 0; i < c.taps; ++i) MenuRun::Tap(run.hud()->bFightZoneCapacity);
    EXPECT_EQ(run.character()->money, c.balanceAfter);
    EXPECT_EQ(run.data()->GetStackLevel(), c.levelAfter);
    EXPECT_EQ(run.Sounds("SelectFail"), c.fails);
    EXPECT_EQ(run.Sounds("SelectxButton"), c.balance - c.balanceAfter > 0 ? 1 : 0);
    EXPECT_LE(run.lab()->prepareFightZone->prepareFightZoneLevel, 3);
  }
}

// One tap, one fight: the panel closes at the tap, a second tap starts nothing, and while the fight runs a
// re-armed floor button does not bring the button back.
TEST(MenuGamePanels, TheFightButtonStartsOneFightPerTap) {
  Playing run;
  game::MenuGame* hud = run.hud();
  hud->DisplayFightButton();
  run.Seconds(0.7f);
  MenuRun::Tap(hud->bFight);
  MenuRun::Tap(hud->bFight);
  EXPECT_TRUE(run.fights()->IsFightRunning());
  EXPECT_EQ(run.Sounds("LaunchFight"), 1);
  EXPECT_EQ(run.logs.Count("while a fight runs"), 0) << "the button never asked twice";

  run.Seconds(0.5f);
  hud->DisplayFightButton();  // a creature joined the stack and the player stepped on the button again
  run.Seconds(0.7f);
  EXPECT_FALSE(hud->uIFightButton->activeSelf());
}

TEST(MenuGamePanels, TheAssistantPaysItsRewardForACompletedAd) {
  for (bool completed : {false, true}) {
    SCOPED_TRACE(completed ? "completed" : "not completed");
    Playing run(2);
    run.ads->reward = completed;
    run.hud()->DisplayAssistanteUi(3);
    EXPECT_EQ(run.hud()->tCashQuantity->text, "x300");
    run.Seconds(0.7f);
    const int before = run.Coins();
    MenuRun::Tap(run.hud()->bCash);
    EXPECT_EQ(run.ads->rewardeds, 1);
    EXPECT_EQ(run.Coins() - before, completed ? 30 : 0);
    run.Step();
    EXPECT_EQ(run.hud()->uIAssistanteUpgradeContainer->GetComponent<engine::ui::CanvasGroup>()->interactable, !completed)
        << "the panel closes only after a reward";
  }
}

// A prompt that counts its Show calls.
struct CountingPrompt : fennick::QBRatePopup {
  int shown = 0;
  void Show(int initialValue) override {
    ++shown;
    EXPECT_EQ(initialValue, -1);
  }
};

TEST(MenuGamePanels, TheRatingPromptIsAskedForFromLevelFourAndItsRatingPays) {
  for (int level : {3, 4}) {
    SCOPED_TRACE(level);
    MenuRun run;
    auto* prompt = run.session->World().CreateGameObject("RatePopup")->AddComponent<CountingPrompt>();
    run.hud()->ratePopup = prompt;
    run.StartPlaying(level);
    EXPECT_EQ(prompt->shown, level >= 4 ? 1 : 0);
    const int balance = run.character()->money;
    prompt->onComplete.Invoke(false);
    prompt->onComplete.Invoke(true);
    EXPECT_EQ(run.character()->money, balance + 200);
  }
}

TEST(MenuGamePanels, TheMoneyLabelShowsTheBalance) {
  Playing run;
  run.character()->AddMoney(230);
  EXPECT_EQ(run.hud()->tMoney->text, "230");
  run.Seconds(0.5f);
  EXPECT_EQ(run.hud()->tMoney->transform->localScale(), engine::Vector3(1)) << "the punch ends at rest";
}

}  // namespace
