// The run's process-wide state: what the statics keep belongs to the innermost live runtime.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Application.h"
#include "engine/Assert.h"
#include "engine/Input/Input.h"
#include "engine/LogCapture.h"
#include "engine/Runtime.h"
#include "engine/World.h"

namespace {

using engine::Runtime;
using engine::World;

// Tests that process-wide statics (current world, opened URLs, queued input, a marked object) are
// kept per live Runtime. A test fills them, opens a nested Runtime that must see them empty, then
// ends it and expects the earlier values back. The other tests end runs out of order and count
// what World::Current() reports when no world is set.
engine::RuntimeRef<engine::GameObject> gMarked;

TEST(Runtime, TheStaticsReadTheInnermostRunAndTheOuterOneComesBackWhole) {
  World outer(engine::WorldDef{.rendering = false, .audio = engine::AudioOutput::None});
  World::SetCurrent(&outer);
  gMarked = outer.CreateGameObject("outer mark");
  engine::Input::QueueEvent(engine::render::InputEvent{});
  engine::Application::OpenURL("https://example.invalid/outer");
  // The count is recorded instead of assuming 1, so URLs opened earlier in the process do not
  // matter.
  const size_t outerUrls = engine::Application::OpenedUrls().size();
  {
    Runtime run;
    EXPECT_EQ(World::CurrentOrNull(), nullptr);
    EXPECT_FALSE(gMarked);
    EXPECT_TRUE(engine::Application::OpenedUrls().empty());
    // Queued events show up in Events() only after BeginFrame, so without this call the emptiness
    // check would prove nothing.
    engine::Input::BeginFrame();
    EXPECT_TRUE(engine::Input::Events().empty());
    World inner(engine::WorldDef{.rendering = false, .audio = engine::AudioOutput::None});
    EXPECT_EQ(World::CurrentOrNull(), &inner) << "a new world becomes current in its run";
    gMarked = inner.CreateGameObject("inner mark");
    engine::Application::OpenURL("https://example.invalid/inner");
  }
  EXPECT_EQ(World::CurrentOrNull(), &outer);
  ASSERT_TRUE(gMarked);
  EXPECT_EQ(gMarked->name, "outer mark");
  EXPECT_EQ(engine::Application::OpenedUrls().size(), outerUrls);
  engine::Input::BeginFrame();
  EXPECT_EQ(engine::Input::Events().size(), 1u) << "the outer run's queued input waited";
  engine::Input::Reset();
  gMarked.Reset();
  World::SetCurrent(nullptr);
}

TEST(Runtime, RunsEndedOutOfOrderLeaveTheOthersStandingAndAWorldClearsItselfWhereItWasCurrent) {
  World* const before = World::CurrentOrNull();
  auto first = std::make_unique<Runtime>();
  auto firstWorld = std::make_unique<World>(engine::WorldDef{.rendering = false, .audio = engine::AudioOutput::None});
  auto second = std::make_unique<Runtime>();
  World secondWorld(engine::WorldDef{.rendering = false, .audio = engine::AudioOutput::None});
  // This world was current in the first run, so its destructor has to clear that run's pointer and
  // leave the second's alone.
  firstWorld.reset();  // destroyed while the second run is current
  first.reset();
  EXPECT_EQ(World::CurrentOrNull(), &secondWorld);
  second.reset();
  EXPECT_EQ(World::CurrentOrNull(), before) << "the default run never saw these worlds";
}

TEST(Runtime, WorldCurrentWithNoWorldIsLoudOncePerRunAndAnswersAWorldThatNeverBecomesCurrent) {
  engine::LogCapture log;
  int asserts = 0;
  engine::AssertHandler previous = engine::SetAssertHandler([&asserts](const char*, const char*, int) { ++asserts; });
  for (int run = 0; run < 2; ++run) {
    Runtime fresh;
    World& a = World::Current();
    World& b = World::Current();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(World::CurrentOrNull(), nullptr);
  }
  // The handler captures a local by reference, so it must be replaced before the test returns.
  engine::SetAssertHandler(std::move(previous));
  // Two runs with two calls each log once per run, giving 2 errors, not 4.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "World::Current() called with no current world"), 2);
#ifdef NDEBUG
  EXPECT_EQ(asserts, 0) << "release builds only log";
#else
  EXPECT_EQ(asserts, 4) << "debug builds assert at every call";
#endif
}

}  // namespace
