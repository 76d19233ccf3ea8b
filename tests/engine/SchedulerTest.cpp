// Time and scheduling: delayed actions, repeating actions, routines and fixed steps.
#include "tests/engine/EngineFixture.h"
#include "engine/Time.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::RoutineId;
using engine::Time;

// Adds nothing to Behaviour; the tests need some component to own their actions and routines.
struct Owner : engine::Behaviour {};

// Counts fixed steps and the step length it sees.
struct Stepper : engine::Behaviour {
  int steps = 0;
  // Stays 0 when no fixed step runs.
  float seenDelta = 0;
  void FixedUpdate() override {
    ++steps;
    seenDelta = Time::deltaTime();
  }
};

class Scheduler : public EngineTest {};

TEST_F(Scheduler, ADelayOfZeroRunsAtTheNextServiceNeverInsideTheCall) {
  Owner* owner = world.CreateGameObject("a")->AddComponent<Owner>();
  owner->Invoke(0, [&] {
    Record("first");
    // Scheduled while the scheduler is already running actions. Even with a zero delay it must
    // wait for the next frame, or an action that reschedules itself could hold one frame forever.
    owner->Invoke(0, [] { Record("chained"); });
    Record("first returned");
  });
  Record("invoke returned");
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"invoke returned"}));
  Frames(1);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"first", "first returned"})) << "the chained one waits a frame";
  Frames(1);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"chained"}));
  Frames(3);
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{});
}

TEST_F(Scheduler, ScaledDelaysStopWithTheTimeScaleAndUnscaledOnesGoOn) {
  struct Case {
    bool unscaled;
    float timeScale;
    int64_t frame;  // frame in which a 0.05 s delay comes due with frames of 0.02 s; 0: never
  };
  // At scale 1 the clock reads 0.02, 0.04, 0.06, so 0.05 is passed in frame 3; at scale 2 it reads
  // 0.04, 0.08, hence frame 2. At scale 0.5 five frames reach 0.05 only nominally, because 0.02f
  // lies slightly below 0.02 and 0.05f slightly above 0.05, so the sixth is expected.
  const Case cases[] = {{false, 1, 3}, {false, 2, 2}, {false, 0.5f, 6}, {false, 0, 0},
                        {true, 1, 3},  {true, 2, 3},  {true, 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unscaled ? "unscaled" : "scaled") + ", time scale " + std::to_string(c.timeScale));
    engine::World w;
    // Time works on the current world, so the case's own world has to be current before the time
    // scale is set.
    engine::World::SetCurrent(&w);
    Time::SetTimeScale(c.timeScale);
    Owner* owner = w.CreateGameObject("a")->AddComponent<Owner>();
    std::vector<int64_t> ran;
    owner->Invoke(
        0.05f, [&] { ran.push_back(Time::frameCount()); }, c.unscaled);
    for (int i = 0; i < 20; ++i) w.Step(kDt);
    // Comparing the whole list also shows that the action ran once in the 20 frames, not merely
    // that it ran.
    EXPECT_EQ(ran, c.frame ? std::vector<int64_t>{c.frame} : std::vector<int64_t>{});
  }
  // The last case's world has been destroyed with its loop pass, so the current pointer must go
  // back to the fixture's world.
  engine::World::SetCurrent(&world);
}

TEST_F(Scheduler, ActionsAndRoutinesDropWhenTheOwnersObjectGoesAway) {
  struct Case {
    const char* what;
    std::function<void(GameObject* p, GameObject* c)> act;  // one frame after scheduling, 0.1 s before due
    bool run;
    // Actions are dropped when the object becomes inactive, even for a moment and even through its
    // parent; disabling the behaviour alone drops nothing. A deferred Destroy still lets the
    // routine step once in the frame that ends with the destruction.
    int routineSteps;  // in the 10 frames after act (Destroy waits for the end of the frame)
  };
  const Case cases[] = {
      {"nothing happens", [](GameObject*, GameObject*) {}, true, 10},
      {"the behaviour is disabled", [](GameObject*, GameObject* c) { c->GetComponent<Owner>()->SetEnabled(false); },
       true, 10},
      {"deactivated and reactivated at once",
       [](GameObject*, GameObject* c) { c->SetActive(false), c->SetActive(true); }, false, 0},
      {"the parent deactivated and reactivated",
       [](GameObject* p, GameObject*) { p->SetActive(false), p->SetActive(true); }, false, 0},
      {"moved under an inactive object and back",
       [](GameObject* p, GameObject* c) {
         GameObject* off = engine::World::Current().CreateGameObject("off");
         off->SetActive(false);
         c->transform()->SetParent(off->transform());
         c->transform()->SetParent(p->transform());
       },
       false, 0},
      {"the object destroyed", [](GameObject*, GameObject* c) { engine::Destroy(c); }, false, 1},
      {"the parent destroyed", [](GameObject* p, GameObject*) { engine::Destroy(p); }, false, 1},
      {"the behaviour destroyed", [](GameObject*, GameObject* c) { engine::Destroy(c->GetComponent<Owner>()); }, false,
       1},
      {"the object destroyed at once", [](GameObject*, GameObject* c) { engine::DestroyImmediate(c); }, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* p = world.CreateGameObject("p");
    GameObject* child = world.CreateGameObject("c", p->transform());
    Owner* owner = child->AddComponent<Owner>();
    int delayed = 0, repeated = 0, routine = 0;
    owner->Invoke(0.1f, [&] { ++delayed; });
    owner->InvokeRepeating(0.1f, 0.1f, [&] { ++repeated; });
    // Would go on for 100 steps, far beyond the 11 frames run here, so it stops early only if it
    // is dropped.
    owner->StartRoutine([&] { return ++routine < 100; });
    Frames(1);
    // Forgets the step made before act, so the count covers the ten frames after it.
    routine = 0;
    c.act(p, child);
    Frames(10);
    EXPECT_EQ(delayed, c.run ? 1 : 0);
    // Eleven frames are 0.22 s, enough for the runs at 0.1 s and 0.2 s but not for one at 0.3 s.
    EXPECT_EQ(repeated, c.run ? 2 : 0);
    EXPECT_EQ(routine, c.routineSteps);
    // The lambdas hold references to this pass's counters, so their owners must be gone before the
    // pass ends. The extra frame completes the deferred destruction.
    for (GameObject* root : world.RootObjects()) world.Destroy(root);
    Frames(1);
  }
}

TEST_F(Scheduler, AnOwnerMayScheduleAgainAfterReactivation) {
  GameObject* go = world.CreateGameObject("a");
  Owner* owner = go->AddComponent<Owner>();
  int ran = 0;
  owner->Invoke(0.1f, [&] { ++ran; });
  go->SetActive(false);
  EXPECT_EQ(owner->Invoke(0, [&] { ++ran; }), 0u) << "an inactive owner schedules nothing";
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Delayed action on inactive object 'a' ignored"), 1);
  go->SetActive(true);
  owner->Invoke(0.1f, [&] { ran += 10; });
  Frames(10);
  // The amounts tell the actions apart: either of the first two would add 1, so exactly 10 means
  // that only the one scheduled after reactivation ran.
  EXPECT_EQ(ran, 10);
}

TEST_F(Scheduler, RepeatingActionsRunEveryRateUntilStoppedEvenFromInside) {
  constexpr float dt = 0.25f;  // exact in binary: due times fall on frame boundaries
  Owner* owner = world.CreateGameObject("a")->AddComponent<Owner>();
  std::vector<int64_t> every, selfStopped, stopped;
  owner->InvokeRepeating(0.5f, 1.0f, [&] { every.push_back(Time::frameCount()); });
  // Declared first because the lambda captures it by reference and reads it when run, long after
  // the assignment below.
  RoutineId self = 0;
  self = owner->InvokeRepeating(0.5f, 1.0f, [&] {
    selfStopped.push_back(Time::frameCount());
    if (selfStopped.size() == 2) owner->StopRoutine(self);
  });
  RoutineId outside = owner->InvokeRepeating(0.5f, 1.0f, [&] { stopped.push_back(Time::frameCount()); });
  for (int i = 0; i < 12; ++i) {
    world.Step(dt);
    // Index 6 is the seventh frame, after the run in frame 6 and before the one due in frame 10.
    if (i == 6) owner->StopRoutine(outside);
  }
  // The first run at 0.5 s is frame 2, and a rate of 1 s adds four frames each time. The next
  // would be frame 14, past the 12 run here.
  EXPECT_EQ(every, (std::vector<int64_t>{2, 6, 10}));
  EXPECT_EQ(selfStopped, (std::vector<int64_t>{2, 6}));
  EXPECT_EQ(stopped, (std::vector<int64_t>{2, 6}));

  owner->StopAllRoutines();
  // Goes on to frame 20, past the runs that would have been due in frames 14 and 18.
  for (int i = 0; i < 8; ++i) world.Step(dt);
  EXPECT_EQ(every.size(), 3u);
}

TEST_F(Scheduler, StopAllRoutinesFromInsideAnActionStopsItToo) {
  Owner* owner = world.CreateGameObject("a")->AddComponent<Owner>();
  int ran = 0;
  // The rate equals the frame length, so without the stop it would run again in the following
  // frames.
  owner->InvokeRepeating(0, 0.02f, [&] {
    ++ran;
    owner->StopAllRoutines();
  });
  Frames(5);
  EXPECT_EQ(ran, 1);
}

TEST_F(Scheduler, RoutinesStepOncePerFrameFromTheNextServiceUntilTheyReturnFalse) {
  Owner* owner = world.CreateGameObject("a")->AddComponent<Owner>();
  std::vector<int64_t> steps, nested;
  owner->StartRoutine([&] {
    steps.push_back(Time::frameCount());
    if (steps.size() == 1)
      owner->StartRoutine([&] {
        nested.push_back(Time::frameCount());
        return false;
      });
    return steps.size() < 3;
  });
  EXPECT_TRUE(steps.empty()) << "never inside the call";
  RoutineId stopped = owner->StartRoutine([&] {
    Record("stopped routine step");
    return true;
  });
  // Stopped before any frame has passed, so it must not take even its first step.
  owner->StopRoutine(stopped);
  Frames(6);
  EXPECT_EQ(steps, (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(nested, (std::vector<int64_t>{2})) << "a routine started by a routine steps first in the next frame";
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{});
}

TEST_F(Scheduler, FixedStepsCountWithTheTimeScaleAndTheFixedStep) {
  struct Case {
    float dt, timeScale, fixedStep;
    int frames, steps;
  };
  const Case cases[] =
      {
          {0.02f, 1, 0.02f, 50, 50}, {1 / 60.0f, 1, 0.02f, 60, 50}, {0.02f, 0, 0.02f, 10, 0},
          {0.02f, 2, 0.02f, 10, 20}, {0.02f, 0.5f, 0.02f, 10, 5},   {0.02f, 1, 0.01f, 10, 20},
          {1.0f, 1, 0.02f, 1, 16},  // a long frame simulates at most a third of a second
      };
  for (const Case& c : cases) {
    SCOPED_TRACE("dt " + std::to_string(c.dt) + ", scale " + std::to_string(c.timeScale) + ", step " +
                 std::to_string(c.fixedStep));
    engine::World w;
    engine::World::SetCurrent(&w);
    Time::SetTimeScale(c.timeScale);
    Time::SetFixedDeltaTime(c.fixedStep);
    Stepper* s = w.CreateGameObject("a")->AddComponent<Stepper>();
    for (int i = 0; i < c.frames; ++i) w.Step(c.dt);
    EXPECT_EQ(s->steps, c.steps);
    if (c.steps) { EXPECT_FLOAT_EQ(s->seenDelta, c.fixedStep) << "Time::deltaTime inside FixedUpdate is the step"; }
    EXPECT_NEAR(Time::time(), c.frames * c.dt * c.timeScale, 1e-5);
    EXPECT_NEAR(Time::unscaledTime(), c.frames * c.dt, 1e-5);
    EXPECT_FLOAT_EQ(Time::deltaTime(), c.dt * c.timeScale);
    EXPECT_EQ(Time::frameCount(), c.frames);
  }
  engine::World::SetCurrent(&world);
}

}  // namespace
}  // namespace enginetest
