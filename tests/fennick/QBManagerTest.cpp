/*
 * Boots the service root in several configurations and checks its life cycle: one persistent
 * instance, managers registered in its slots, one launch counted per run, and level starts paired
 * with finishes. Control runs from the boot through the first world step, which counts the launch,
 * to attribution start and the level calls. Those calls pass through the root to the data manager,
 * analytics and the attribution back-end, where the effects are read. Anything that depends on the
 * launch number therefore needs a step after boot, and stored counters are seeded before it.
 */
#include "fennick/QBManager.h"

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/TemplateAsset.h"
#include "fennick/AdsManager.h"
#include "fennick/AnalyticsManager.h"
#include "fennick/Mmp/MmpManager.h"
#include "fennick/PushNotificationManager.h"
#include "fennick/QBConfig.h"
#include "fennick/QBDataManager.h"
#include "fennick/QBManagerJson.h"
#include "support/RecordingMmp.h"

namespace {

using fennick::QBManager;
using testkit::RecordingMmp;

struct QBManagerTest : ::testing::Test {
  testkit::TestWorld t;

  // Resources are written first because the boot reads them. The default root includes the
  // recording back-end, and a test can pass another one.
  QBManager* Boot(const nlohmann::json& root = testkit::RootWithRecordingMmp()) {
    testkit::WriteServiceRoot(t.resources, root);
    return testkit::BootRoot();
  }
  // Goes through the static instance, so Boot has to have run.
  fennick::AnalyticsManager* Analytics() { return QBManager::instance->analyticsManager(); }
};

TEST_F(QBManagerTest, BootstrapMakesOnePersistentRootWhoseManagersFillTheirSlots) {
  QBManager* root = Boot();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->gameObject->persistent);
  EXPECT_NE(root->qbConfig, nullptr);
  EXPECT_NE(root->dataManager(), nullptr);
  EXPECT_NE(root->analyticsManager(), nullptr);
  EXPECT_NE(root->mmpManager(), nullptr);
  EXPECT_NE(root->adsManager(), nullptr);
  EXPECT_NE(root->pushNotificationManager(), nullptr);
  EXPECT_EQ(root->pushNotificationManager()->GetStatus(), "");
  EXPECT_EQ(t.logs.Count(engine::LogLevel::Info, "[Fennick] QBManager : Initialize !"), 1);

  // The hook does nothing while a root lives; a scene change keeps the root.
  fennick::QBBootstrapper::ExecuteQBManager();
  // One root object in the world shows that the second call of the hook created nothing.
  EXPECT_EQ(t.world->RootObjects().size(), 1u);
  t.resources.Write("Scenes/Empty.scene.json", R"({"roots": []})");
  ASSERT_TRUE(t.world->LoadScene("Scenes/Empty"));
  EXPECT_EQ(QBManager::instance.Get(), root);
}

TEST_F(QBManagerTest, SecondRootIsDestroyedBeforeAnyOfItsManagersRegisters) {
  QBManager* root = Boot();
  fennick::QBDataManager* data = root->dataManager();
  fennick::AnalyticsManager* analytics = root->analyticsManager();
  fennick::MmpManager* mmp = root->mmpManager();

  engine::GameObject* second = t.world->Instantiate(engine::TemplateAsset::Load("QBManager"));
  // The reference tests false once its object is destroyed, while the raw pointer would still be
  // non-null.
  engine::Ref<engine::GameObject> secondRef = second;
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(QBManager::instance.Get(), root);
  // Unchanged pointers show that the second root's managers did not overwrite the slots of the
  // first.
  EXPECT_EQ(root->dataManager(), data);
  EXPECT_EQ(root->analyticsManager(), analytics);
  EXPECT_EQ(root->mmpManager(), mmp);
  EXPECT_EQ(t.logs.Count("[Fennick] QBManager : Initialize !"), 1);
  // The launch is counted on the first frame, so a surviving second root would push the counter to
  // 2 here.
  t.Step();
  EXPECT_EQ(t.world->RootObjects().size(), 1u);
  EXPECT_EQ(t.store.GetInt("QB_PLAYER_LAUNCH_COUNT1"), 1);  // counted by the one live root only
}

TEST(QBManagerRuns, LaunchIsCountedAtTheRootsFirstFrame) {
  struct Case {
    int storedBefore;
    bool firstDuringCreation, firstAfterFrame;
  };
  // Before the first frame the counter still holds the previous launch.
  for (Case c : {Case{0, false, true}, Case{1, true, false}, Case{7, false, false}}) {
    testkit::TestWorld w;
    // For 0 the key stays unwritten, as on a real first launch.
    if (c.storedBefore) w.store.SetInt("QB_PLAYER_LAUNCH_COUNT1", c.storedBefore);
    testkit::WriteServiceRoot(w.resources);
    QBManager* root = testkit::BootRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->IsFirstTimeAppLaunched(), c.firstDuringCreation) << "launch " << c.storedBefore + 1;
    w.Step();
    EXPECT_EQ(root->GetPlayerLaunchCount(), c.storedBefore + 1);
    EXPECT_EQ(root->IsFirstTimeAppLaunched(), c.firstAfterFrame) << "launch " << c.storedBefore + 1;
    w.Step(3);
    EXPECT_EQ(root->GetPlayerLaunchCount(), c.storedBefore + 1) << "counted once per run";
  }
}

TEST(QBManagerRuns, TwentiethLaunchSendsItsEventAtEachAttributionStart) {
  struct Case {
    int launch, sentPerStart;
  };
  for (Case c : {Case{19, 0}, Case{20, 1}, Case{21, 0}}) {
    testkit::TestWorld w;
    // The first frame adds one, so seeding 19 gives launch 20.
    w.store.SetInt("QB_PLAYER_LAUNCH_COUNT1", c.launch - 1);
    testkit::WriteServiceRoot(w.resources, testkit::RootWithRecordingMmp());
    QBManager* root = testkit::BootRoot();
    ASSERT_NE(root, nullptr);
    RecordingMmp* backEnd = testkit::LiveRecordingMmp();
    ASSERT_NE(backEnd, nullptr);
    // Has to come before Init, which compares the launch count at the moment it is called.
    w.Step();

    root->mmpManager()->Init();
    EXPECT_EQ(backEnd->inits, 1);
    EXPECT_EQ(backEnd->Count("20_game_launch"), c.sentPerStart) << "launch " << c.launch;
    root->mmpManager()->Init();
    // This event has no sent-once flag: two starts on launch 20 send it twice.
    EXPECT_EQ(backEnd->Count("20_game_launch"), 2 * c.sentPerStart) << "launch " << c.launch;
    // It goes to the attribution back-end alone, so the SDK sees neither the plain nor the
    // prefixed name.
    EXPECT_EQ(testkit::TestWorld::SdkEvents("20_game_launch") + testkit::TestWorld::SdkEvents("qb_20_game_launch"), 0);
  }
}

TEST_F(QBManagerTest, BackEndIsLeftOutWhenTheSettingsSwitchItOff) {
  nlohmann::json config = testkit::TestConfigFields();
  config["MmpTenjin"] = false;
  testkit::WriteServiceRoot(t.resources, testkit::RootWithRecordingMmp(), config);
  // Makes this launch 20, the one that would send an event, so an empty list can only come from
  // the switch.
  t.store.SetInt("QB_PLAYER_LAUNCH_COUNT1", 19);
  QBManager* root = testkit::BootRoot();
  t.Step();
  root->mmpManager()->Init();
  // The back-end component still exists when switched off; it is just not initialised.
  EXPECT_EQ(testkit::LiveRecordingMmp()->inits, 0);
  EXPECT_TRUE(testkit::LiveRecordingMmp()->sent.empty());
}

TEST_F(QBManagerTest, EveryFinishPairsWithOneStartAndCarriesItsLevel) {
  QBManager* root = Boot();
  t.Step();
  // Later counts are compared with this baseline instead of an assumed zero.
  int sdkFinished = testkit::TestWorld::SdkEvents("qb_level_finished");

  root->OnGameFinished(false);  // nothing runs yet
  EXPECT_TRUE(Analytics()->Games().empty());
  EXPECT_EQ(testkit::TestWorld::SdkEvents("qb_level_finished"), sdkFinished);

  root->OnGameStarted(3);
  // A start while a game is running is ignored: the level stays 3 and the game count stays 1.
  root->OnGameStarted(4);
  EXPECT_TRUE(root->HasGameStarted());
  EXPECT_EQ(root->currentLevel(), 3);
  EXPECT_EQ(root->dataManager()->GetPlayerGameCount(), 1);
  root->OnGameFinished(true);
  // The second finish finds no running game, so it adds neither a record nor an event.
  root->OnGameFinished(true);
  EXPECT_FALSE(root->HasGameStarted());

  // Fatal, because the next line takes a reference to the first element.
  ASSERT_EQ(Analytics()->Games().size(), 1u);
  const auto& game = Analytics()->Games()[0];
  EXPECT_EQ(game.level, 3);
  EXPECT_TRUE(game.finished);
  EXPECT_TRUE(game.levelComplete);
  // A finish without level data is recorded as an empty object.
  EXPECT_EQ(game.json, "{}");
  EXPECT_EQ(testkit::TestWorld::SdkEvents("qb_level_finished"), sdkFinished + 1);
  // The win also reached the data manager, which sent the milestone for level 3.
  EXPECT_EQ(testkit::LiveRecordingMmp()->Count("3_level_reached"), 1);
}

TEST_F(QBManagerTest, LevelEndDataIsSentAsJsonOrAsEmptyObjectWithAnError) {
  QBManager* root = Boot();
  t.Step();

  root->OnGameStarted(2);
  root->OnGameFinished(false, std::map<std::string, int>{{"stars", 3}});
  root->OnGameStarted(5);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  // The deprecated overload takes a bare score and wraps it in an object under "score". 2.5 is
  // exact in binary, so its text has no rounding digits.
  root->OnGameFinished(true, 2.5f);
#pragma GCC diagnostic pop
  root->OnGameStarted(7);
  root->OnGameFinished(true, std::string("\xff\xfe not text"));  // the serialiser rejects invalid UTF-8

  ASSERT_EQ(Analytics()->Games().size(), 3u);
  EXPECT_EQ(Analytics()->Games()[0].json, R"({"stars":3})");
  EXPECT_EQ(Analytics()->Games()[1].json, R"({"score":2.5})");
  EXPECT_EQ(Analytics()->Games()[2].json, "{}");
  // Failed serialisation costs only the data: the game still counts as finished and the next one
  // can start.
  EXPECT_TRUE(Analytics()->Games()[2].finished);
  EXPECT_EQ(t.logs.Count(engine::LogLevel::Error, "Could not generate Json from the data given at the end of level 7"), 1);
  EXPECT_FALSE(root->HasGameStarted());
}

TEST(QBManagerRuns, StoreBuildClearsTheDebugSwitchesAndADeveloperBuildKeepsThem) {
  struct Case {
    bool developer;
    int debugOverride;
    bool testBuild;
  };
  // Either the developer flag or an override of 1 makes a test build; only the case with neither
  // is a store build.
  for (Case c : {Case{false, 0, false}, Case{true, 0, true}, Case{false, 1, true}}) {
    testkit::TestWorld w;
    // Set before the boot, because the debug switches are cleared while the root is created.
    w.flags.Set(c.developer, c.debugOverride);
    EXPECT_EQ(QBManager::IsTestBuild(), c.testBuild);
    testkit::WriteServiceRoot(w.resources);
    QBManager* root = testkit::BootRoot();
    ASSERT_NE(root, nullptr);
    // 3 and true come from the settings asset, so a test build shows them untouched.
    EXPECT_EQ(root->qbConfig->activeLogs, c.testBuild ? 3 : 0) << "developer " << c.developer;
    EXPECT_EQ(root->qbConfig->ABDebugLog, c.testBuild) << "developer " << c.developer;
  }
}

TEST_F(QBManagerTest, EmptyManagerSlotsAreLoggedAndTheRunGoesOn) {
  // The root carries QBManager alone, with no settings and no other manager.
  nlohmann::json bare = {{"root", {{"name", "QBManager"}, {"components", {testkit::Component("QBManager")}}}}};
  QBManager* root = Boot(bare);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->qbConfig, nullptr);
  t.Step(2);
  root->OnGameStarted(1);
  root->OnGameFinished(true);
  EXPECT_FALSE(root->HasGameStarted());
  // Without a data manager there is no launch count to read, and the answer falls back to false.
  EXPECT_FALSE(root->IsFirstTimeAppLaunched());
  // Stepping, starting and finishing all meet the empty slots, yet each of these two is reported
  // once.
  EXPECT_EQ(t.logs.Count(engine::LogLevel::Error, "QBManager : no dataManager"), 1);
  EXPECT_EQ(t.logs.Count(engine::LogLevel::Error, "QBManager : no analyticsManager"), 1);
}

}  // namespace
