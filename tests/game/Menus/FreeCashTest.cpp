// The computer's free cash: the timer from the stored last-claim time and a set clock, the half-period
// interstitial, claiming. Unit tests on the shipped scene: the claim time is stored and the panel opened by
// hand instead of walking to the kiosk.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/Menus/MenuRun.h"

namespace {

using menutest::MenuRun;

constexpr int64_t kNow = 1'700'000'000;  // seconds since 1970

struct Computer : MenuRun {
  Computer() {
    StartPlaying();
    hud()->utcNow = [this] { return now; };
    ads->interstitials = 0;
  }
  void StoreClaim(const std::string& value) { data()->SetLastFreeMoneyGetDateTime(value); }
  std::string Label() const { return hud()->textTimeLeft->text; }
  int64_t now = kNow;
};

TEST(FreeCash, TheTimerFromTheStoredClaimTime) {
  struct Case {
    const char* what;
    std::string stored;
    const char* label;
    bool claimable;
    int interstitials;
    bool logged;  // a bad stored value is reported
  };
  const Case cases[] = {
      {"never claimed", "0", "FREE", true, 0, false},
      {"just claimed", std::to_string(kNow), "20:00", false, 0, false},
      {"a second ago", std::to_string(kNow - 1), "19:59", false, 0, false},
      {"55 s to go", std::to_string(kNow - 1145), "0:55", false, 0, false},
      {"exactly the period: not yet", std::to_string(kNow - 1200), "0:00", false, 0, false},
      {"one second more", std::to_string(kNow - 1201), "FREE", true, 0, false},
      {"exactly half: one interstitial", std::to_string(kNow - 600), "10:00", false, 1, false},
      {"half minus one", std::to_string(kNow - 599), "10:01", false, 0, false},
      {"clock set back", std::to_string(kNow + 300), "25:00", false, 0, false},
      {"not a number", "yesterday", "FREE", true, 0, true},
      {"trailing text", std::to_string(kNow) + "s", "FREE", true, 0, true},
      {"empty", "", "FREE", true, 0, true},
      {"too large", "99999999999999999999999", "FREE", true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Computer run;
    run.StoreClaim(c.stored);
    run.hud()->DisplayComputeurUi();
    EXPECT_EQ(run.Label(), c.label);
    EXPECT_EQ(run.hud()->canGetFreeCash, c.claimable);
    EXPECT_EQ(run.ads->interstitials, c.interstitials);
    EXPECT_EQ(run.logs.Count(engine::LogLevel::Error, "DATETIME_FREE_MONEY"), c.logged ? 1 : 0);
  }
}

// While the panel is open the label follows the clock once a second; claimable stays set once reached.
TEST(FreeCash, TheOpenPanelRefreshesEverySecondAndStaysClaimable) {
  Computer run;
  run.StoreClaim(std::to_string(kNow - 1198));
  run.hud()->DisplayComputeurUi();
  EXPECT_EQ(run.Label(), "0:02");
  run.now += 3;
  run.Seconds(0.5f);
  EXPECT_EQ(run.Label(), "0:02") << "not refreshed before a second";
  run.Seconds(0.6f);
  EXPECT_EQ(run.Label(), "FREE");
  run.hud()->HideUi();
  run.now = kNow;  // the clock goes back: claimable stays
  run.Seconds(2);
  run.hud()->DisplayComputeurUi();
  EXPECT_EQ(run.Label(), "FREE");
  EXPECT_TRUE(run.hud()->canGetFreeCash);
}

TEST(FreeCash, ClaimingSpawnsTenCoinsAndStoresTheTime) {
  Computer run;
  run.hud()->DisplayComputeurUi();
  run.Seconds(0.7f);
  ASSERT_EQ(run.Label(), "FREE");
  const int before = run.Coins();
  MenuRun::Tap(run.hud()->bFreeCash100);
  EXPECT_EQ(run.Coins() - before, 10);
  EXPECT_EQ(run.data()->GetLastFreeMoneyGetDateTime(), std::to_string(kNow));
  EXPECT_EQ(run.Sounds("SelectButton"), 2);  // play, claim

  run.now += 5;
  run.Seconds(1.1f);
  EXPECT_EQ(run.Label(), "19:55");
  const int left = run.Coins();
  MenuRun::Tap(run.hud()->bFreeCash100);
  EXPECT_EQ(run.Sounds("SelectFail"), 1);
  EXPECT_EQ(run.Coins(), left);
  EXPECT_EQ(run.data()->GetLastFreeMoneyGetDateTime(), std::to_string(kNow));
}

}  // namespace
