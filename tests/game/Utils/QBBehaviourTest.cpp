/*
 * Checks what game behaviours share through QBBehaviour: the static entries for the current data
 * manager, camera and service root, the delayed callbacks, the clean-up hook, the debug logs and
 * the screen scale. The entries are static, so the order in which objects are created decides what
 * they hold, and a destroyed object reads as null after the next step. Most tests therefore
 * create, destroy and step in a fixed order and look at the entry in between.
 */
#include "game/Utils/QBBehaviour.h"

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Time.h"
#include "game/Cam.h"
#include "game/Utils/DataManager.h"
#include "support/ServiceRoot.h"

namespace {

using game::QBBehaviour;

// Counts into an int owned by the test, because the probe itself is gone when the count is read. A
// probe whose pointer is left null counts nothing.
struct Probe : QBBehaviour {
  int* cleanUps = nullptr;
  void OnDestroyNotQuitting() override {
    if (cleanUps) ++*cleanUps;
  }
};

struct QBBehaviourTest : ::testing::Test {
  testkit::TestWorld t;

  template <class T>
  T* Make(const char* name) {
    return t.world->CreateGameObject(name)->AddComponent<T>();
  }
};

TEST_F(QBBehaviourTest, LastObjectOfAKindToRegisterWins) {
  auto* firstData = Make<game::DataManager>("DataManager");
  auto* secondData = Make<game::DataManager>("DataManager");
  auto* cam = Make<game::Cam>("Cam");
  EXPECT_EQ(QBBehaviour::DATAMANAGER.Get(), secondData);
  EXPECT_EQ(firstData->dataManager(), secondData);
  EXPECT_EQ(QBBehaviour::CAM.Get(), cam);

  // A destroyed entry reads as none and is not replaced by the older object.
  t.world->Destroy(secondData->gameObject);
  // The step gives the destruction a frame to finish before the entry is read.
  t.Step();
  EXPECT_EQ(QBBehaviour::DATAMANAGER.Get(), nullptr);
}

TEST_F(QBBehaviourTest, RootEntryIsCopiedByTheFirstBehaviourCreatedAfterTheRoot) {
  auto* early = Make<Probe>("early");
  EXPECT_EQ(early->qbManager(), nullptr);

  testkit::WriteServiceRoot(t.resources);
  fennick::QBManager* root = testkit::BootRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(QBBehaviour::QBMANAGER.Get(), nullptr) << "the root does not write the game's entry itself";
  Make<Probe>("late");
  EXPECT_EQ(QBBehaviour::QBMANAGER.Get(), root);

  // Gone counts as empty: the next root is copied by the next behaviour.
  const int firstId = root->GetInstanceID();
  t.world->Destroy(root->gameObject);
  t.Step();
  EXPECT_EQ(QBBehaviour::QBMANAGER.Get(), nullptr);
  fennick::QBManager* next = testkit::BootRoot();
  ASSERT_NE(next, nullptr);
  // Instance ids are compared, not pointers, since a new root may be given the memory address of
  // the destroyed one.
  ASSERT_NE(next->GetInstanceID(), firstId);
  Make<Probe>("later");
  EXPECT_EQ(QBBehaviour::QBMANAGER.Get(), next);
}

TEST_F(QBBehaviourTest, InvokeCallbackRunsFromTheFrameLoopOnItsOwnersClock) {
  auto* p = Make<Probe>("owner");
  int now = 0, scaled = 0, real = 0, dropped = 0;
  p->InvokeCallback(0, [&] { ++now; });
  // Even a delay of 0 waits for the next step; the callback never runs inside InvokeCallback
  // itself.
  EXPECT_EQ(now, 0);
  t.Step();
  EXPECT_EQ(now, 1);

  engine::Time::SetTimeScale(0);
  p->InvokeCallback(0.1f, [&] { ++scaled; });
  // The last argument puts the callback on real time. With the time scale at 0 this one still
  // fires during the 30 steps, while the one above waits until the scale is 1 again.
  p->InvokeCallback(0.1f, [&] { ++real; }, true);
  t.Step(30);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
  engine::Time::SetTimeScale(1);
  t.Step(10);
  EXPECT_EQ(scaled, 1);

  p->InvokeCallback(0.05f, [&] { ++dropped; });
  // Hiding the owner drops its pending callback, and displaying it again does not bring the
  // callback back.
  p->Hide();
  p->Display();
  t.Step(10);
  EXPECT_EQ(dropped, 0);
  EXPECT_TRUE(p->gameObject->activeSelf());
}

TEST_F(QBBehaviourTest, CleanUpIsSkippedForObjectsDestroyedByTheQuit) {
  int cleanUps = 0;
  auto* a = Make<Probe>("a");
  auto* b = Make<Probe>("b");
  a->cleanUps = b->cleanUps = &cleanUps;
  t.world->Destroy(a->gameObject);
  t.Step();
  EXPECT_EQ(cleanUps, 1);
  // b is still alive here and goes down with the quit, so the count stays at the 1 that a's
  // ordinary destruction left.
  t.world->ApplicationQuit();
  EXPECT_EQ(cleanUps, 1);
}

TEST_F(QBBehaviourTest, DebugLogsAreWrittenOnlyInTestBuilds) {
  QBBehaviour::DebugLog("store");
  QBBehaviour::DebugLogWarning("store");
  QBBehaviour::DebugLogError("store");
  EXPECT_TRUE(t.logs.Entries().empty());

  t.flags.Set(true, 0);
  QBBehaviour::DebugLog("dev");
  QBBehaviour::DebugLogWarning("dev");
  QBBehaviour::DebugLogError("dev");
  EXPECT_EQ(t.logs.Count(engine::LogLevel::Info, "dev"), 1);
  EXPECT_EQ(t.logs.Count(engine::LogLevel::Warning, "dev"), 1);
  EXPECT_EQ(t.logs.Count(engine::LogLevel::Error, "dev"), 1);
}

// Each axis is divided by its own reference, 1248 wide and 2688 high, so the two factors may
// differ: 1080 x 1920 gives about 0.865 and 0.714.
TEST(QBBehaviourScreen, ScaleIsTheScreenOverThePortraitReference) {
  const int width = engine::Screen::width(), height = engine::Screen::height();
  struct Case {
    int w, h;
    float sw, sh;
  };
  for (Case c : {Case{1248, 2688, 1, 1}, Case{624, 1344, 0.5f, 0.5f}, Case{1080, 1920, 1080 / 1248.0f, 1920 / 2688.0f}}) {
    engine::Screen::SetSize(c.w, c.h);
    EXPECT_FLOAT_EQ(QBBehaviour::ScreenScaleW(), c.sw) << c.w;
    EXPECT_FLOAT_EQ(QBBehaviour::ScreenScaleH(), c.sh) << c.h;
  }
  // The screen size is global state, so the size read at the start is put back for the tests that
  // follow.
  engine::Screen::SetSize(width, height);
}

}  // namespace
