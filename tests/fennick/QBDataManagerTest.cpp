/*
 * Drives the data manager of a booted service root and reads the results in three places: the
 * key-value store, the events a recording attribution back-end received, and the SDK event counts.
 * Store keys carry a trailing 1, so a test that seeds or reads the store directly spells them that
 * way. The fixture boots the root in SetUp, while the run without an attribution manager edits the
 * root template first and then boots its own world. Tests also change stored values behind the
 * manager, which works because it reads them back from the store.
 */
#include "fennick/QBDataManager.h"

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "fennick/QBConfig.h"
#include "support/RecordingMmp.h"

namespace {

using fennick::QBDataManager;
using testkit::RecordingMmp;
using testkit::TestWorld;

struct QBDataManagerTest : ::testing::Test {
  TestWorld t;
  QBDataManager* data = nullptr;
  RecordingMmp* backEnd = nullptr;

  void SetUp() override {
    // The root's resources have to be on disk before BootRoot, which creates the root from them.
    testkit::WriteServiceRoot(t.resources, testkit::RootWithRecordingMmp());
    fennick::QBManager* root = testkit::BootRoot();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use both pointers
    // without checking them again.
    ASSERT_NE(root, nullptr);
    data = root->dataManager();
    backEnd = testkit::LiveRecordingMmp();
    ASSERT_NE(data, nullptr);
    ASSERT_NE(backEnd, nullptr);
  }
};

TEST_F(QBDataManagerTest, FirstLaunchTimeIsWrittenOnceAndKeptAsSixtyFourBits) {
  const int64_t now = engine::Time::UtcNowSeconds();
  // The default of -1 makes a missing key fail the lower bound below.
  const int64_t written = t.store.GetInt64("TIMESTAMP1", -1);
  EXPECT_GE(written, now - 5);
  EXPECT_LE(written, now + 5);
  EXPECT_GT(now, 1700000000);  // the clock is the Unix epoch in seconds

  // A later launch keeps the first value.
  t.store.SetInt64("TIMESTAMP1", 1000);
  // Adding the component to a new object stands for the next launch: its creation must find the
  // stored 1000 and leave it.
  t.world->CreateGameObject("again")->AddComponent<QBDataManager>();
  EXPECT_EQ(t.store.GetInt64("TIMESTAMP1"), 1000);
  // The clock may tick between the two reads, hence a tolerance instead of equality.
  EXPECT_NEAR(static_cast<double>(data->GetDiffTimestamp()), static_cast<double>(QBDataManager::GetTimestamp() - 1000), 5);

  // Times past 2038 do not wrap.
  const int64_t in2100 = 4102444800;
  // This is above 2147483647. Cut to 32 bits it would read as -192522496, and the difference would
  // come out positive instead of negative.
  t.store.SetInt64("TIMESTAMP1", in2100);
  EXPECT_NEAR(static_cast<double>(data->GetDiffTimestamp()), static_cast<double>(QBDataManager::GetTimestamp() - in2100), 5);
  EXPECT_LT(data->GetDiffTimestamp(), 0);
}

TEST_F(QBDataManagerTest, AdCountersSendEachMilestoneOnce) {
  // 21 views pass 10, 15 and 20, and 8 rewarded views pass 2, 5 and 7. The interstitial names come
  // first in the list because this loop runs first.
  for (int i = 0; i < 21; ++i) data->IncrementInterstitialsNb();
  for (int i = 0; i < 8; ++i) data->IncrementRewardedsNb();
  EXPECT_EQ(data->GetInterstitialsNb(), 21);
  EXPECT_EQ(data->GetRewardedsNb(), 8);
  EXPECT_EQ(backEnd->sent, (std::vector<std::string>{"10_interstitials_watched", "15_interstitials_watched",
                                                      "20_interstitials_watched", "2_rewardeds_watched",
                                                      "5_rewardeds_watched", "7_rewardeds_watched"}));
  for (const std::string& name : backEnd->sent) {
    EXPECT_EQ(TestWorld::SdkEvents("qb_" + name), 1) << name;
    EXPECT_TRUE(data->IsMmpEventSent(name)) << name;
    EXPECT_EQ(t.store.GetInt("MMP_EVENT_" + name + "1"), 1) << name;
  }
  EXPECT_FALSE(data->IsMmpEventSent("11_interstitials_watched"));

  // Counters set back (a reinstall of the counter, not of the flags) do not send again.
  t.store.SetInt("INTERSTITIALS_NB1", 9);
  // 9 becomes 10 again, but the stored flag for that milestone holds the event back.
  data->IncrementInterstitialsNb();
  EXPECT_EQ(backEnd->Count("10_interstitials_watched"), 1);
}

TEST_F(QBDataManagerTest, LevelMilestonesNeedAWinAndAnExactMatch) {
  struct Step {
    int level;
    bool win;
    const char* sent;  // nullptr: nothing
  };
  const Step steps[] = {
      {3, false, nullptr}, {3, true, "3_level_reached"}, {3, true, nullptr},  {4, true, nullptr},
      {6, true, nullptr},  {5, false, nullptr},          {500, true, "500_level_reached"},
  };
  int finished = 0;
  // The steps share one manager, so their order matters: the second win at 3 is silent because the
  // first one set the flag, and the win at 6 does not make up for the missing 5.
  for (const Step& s : steps) {
    size_t before = backEnd->sent.size();
    data->IncrementLevelPlayed(s.level, s.win);
    ++finished;
    if (s.sent) {
      ASSERT_EQ(backEnd->sent.size(), before + 1) << s.level;
      EXPECT_EQ(backEnd->sent.back(), s.sent);
    } else {
      EXPECT_EQ(backEnd->sent.size(), before) << s.level << (s.win ? " won" : " lost");
    }
    // The plain finish event is sent for losses as well as wins.
    EXPECT_EQ(TestWorld::SdkEvents("qb_level_finished"), finished);
  }
  EXPECT_EQ(TestWorld::SdkEvents("qb_3_level_reached"), 1);
  EXPECT_FALSE(data->IsMmpEventSent("5_level_reached"));  // lost: still to come
}

TEST(QBDataManagerRuns, MilestoneFlagIsStoredWhenNoAttributionManagerTookTheEvent) {
  TestWorld t;
  nlohmann::json root = testkit::TestRootTemplate();
  auto& components = root["root"]["components"];
  for (auto it = components.begin(); it != components.end(); ++it)
    if ((*it)["type"] == "MmpManager") {
      // Erasing invalidates the iterator, so the loop has to end here.
      components.erase(it);
      break;
    }
  testkit::WriteServiceRoot(t.resources, root);
  QBDataManager* data = testkit::BootRoot()->dataManager();
  data->IncrementLevelPlayed(3, true);
  EXPECT_TRUE(data->IsMmpEventSent("3_level_reached"));
  EXPECT_EQ(TestWorld::SdkEvents("qb_3_level_reached"), 1);
  // The empty slot is said once, not at every milestone.
  data->IncrementLevelPlayed(5, true);
  EXPECT_TRUE(data->IsMmpEventSent("5_level_reached"));
  EXPECT_EQ(t.logs.Count(engine::LogLevel::Error, "no attribution manager"), 1);
}

TEST_F(QBDataManagerTest, EffectsSwitchFollowsItsVolumeAndMusicDoesNot) {
  struct Case {
    std::optional<bool> effect;
    std::optional<float> effectVolume;
    bool expected, storedByToggle;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, true, false},
      {true, 0.0f, false, true},
      {true, 0.4f, true, false},
      {false, 0.4f, false, true},
      {false, 0.0f, false, true},
  };
  for (const Case& c : cases) {
    // Starting from an empty store lets an unset optional stand for a key that was not written.
    t.store.DeleteAll();
    if (c.effect) data->SetSoundEffect(*c.effect);
    if (c.effectVolume) data->SetSoundEffectVolume(*c.effectVolume);
    EXPECT_EQ(data->GetSoundEffect(), c.expected);
    // Toggling stores the opposite of what the getter reports, not of the stored switch. With
    // switch true and volume 0 the getter says false, so 1 is written although 1 was already
    // there.
    data->ToggleSoundEffect();
    EXPECT_EQ(t.store.GetInt("SOUNDEFFECT1", -1), c.storedByToggle ? 1 : 0);
  }

  t.store.DeleteAll();
  EXPECT_FLOAT_EQ(data->GetSoundMusicVolume(), 1.0f);
  data->SetSoundMusicVolume(0);
  // A music volume of 0 leaves the music switch on, unlike the effects above.
  EXPECT_TRUE(data->GetSoundMusic());
  data->ToggleSoundMusic();
  EXPECT_FALSE(data->GetSoundMusic());
  EXPECT_TRUE(data->GetVibration());
}

TEST_F(QBDataManagerTest, StoredChoicesReadTheirDefaultsUntilWritten) {
  EXPECT_EQ(data->GetLanguage(), "EN");
  // The default language does not count as a choice the player made.
  EXPECT_FALSE(data->HasLanguage());
  data->SetLanguage("FR");
  EXPECT_EQ(data->GetLanguage(), "FR");
  EXPECT_TRUE(data->HasLanguage());

  EXPECT_TRUE(data->GetGravikRevenue().empty());
  data->SetGravikRevenue({{"2024-05-01", 0.75}});
  // Comparing parsed JSON keeps the check independent of spacing in the stored text.
  EXPECT_EQ(nlohmann::json::parse(t.store.GetString("GRAVIK_REVENUE1")), nlohmann::json({{"2024-05-01", 0.75}}));
  EXPECT_EQ(data->GetGravikRevenue(), (std::map<std::string, double>{{"2024-05-01", 0.75}}));

  EXPECT_FALSE(data->HasPlayerSample());
  data->SetPlayerSample("v1_B");
  EXPECT_TRUE(data->HasPlayerSample());
  data->DeletePlayerSample();
  EXPECT_FALSE(data->HasPlayerSample());
  EXPECT_EQ(data->GetPlayerSample(), "");

  EXPECT_FALSE(data->GetDebugWindowOpened());
  data->SetDebugWindowOpened();
  EXPECT_TRUE(data->GetDebugWindowOpened());
}

}  // namespace
