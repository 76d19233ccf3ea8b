/*
 * Drives single tweens through a stepped world and checks the values they write, the callbacks
 * they run and the state their handles report. The fixture supplies the world, the transform t and
 * Step, where Step(n) counts as n frames of 0.1 s unless a frame length is given. Several tests
 * reuse t for one tween after another, so each tween has to finish or be killed, or t be reset,
 * before the next check. The last two tests build their own world, because they look at what
 * happens while it quits and is torn down.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/Random.h"
#include "engine/Scene/Material.h"
#include "engine/Scene/MeshRenderer.h"
#include "engine/Time.h"
#include "engine/Tween/Sequence.h"
#include "engine/Tween/TweenSystem.h"
#include "engine/World.h"
#include "tests/engine/Tween/TweenWorld.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::Quaternion;
using engine::RotateMode;
using engine::Transform;
using engine::Tween;
using engine::Vector3;
namespace math = engine::math;

// Adds the game object behind t to the shared fixture, for tests that add components to it,
// deactivate it or destroy it.
class TweenTest : public TweenWorld {
 protected:
  // The base setup has to run first, since box is read through t.
  void SetUp() override {
    TweenWorld::SetUp();
    box = t->gameObject;
  }
  // A plain pointer to an object of the world; it must not be used after a test has destroyed the
  // box.
  engine::GameObject* box = nullptr;
};

float AngleBetween(const Quaternion& a, const Quaternion& b) { return math::Angle(a, b); }

TEST_F(TweenTest, MoveIsAFunctionOfElapsedTimeAndArrivesExactly) {
  const Vector3 from(0.1f, 0.2f, 0.3f), to(1.7f, -2.3f, 5.9f);
  t->SetPosition(from);
  Tween move = Tween::Move(t, to, 1.0f).SetEase(Ease::Linear);
  // Uneven frames: the position depends on the elapsed time only, not on the path of frames.
  double elapsed = 0;
  // The frames add up to 0.431 s and include one of zero length, which must leave the position as
  // it is. With a duration of 1 s the elapsed time is also the progress.
  for (float dt : {0.013f, 0.2f, 0.031f, 0.11f, 0.0f, 0.077f}) {
    world->Step(dt);
    elapsed += dt;
    const float k = static_cast<float>(elapsed);
    const Vector3 expected = from * (1 - k) + to * k;
    EXPECT_NEAR(t->position().x, expected.x, 1e-5f);
    EXPECT_NEAR(t->position().z, expected.z, 1e-5f);
  }
  Step(60, 1.0f / 60);
  // Compared exactly although the last frame overshoots the duration: the end value itself must be
  // written, not an interpolation that rounds near it.
  EXPECT_EQ(t->position(), to);
  EXPECT_FALSE(move.IsActive());

  // Sixty frames of 1/60 s finish a one-second tween on the sixtieth frame, exactly on its end.
  Tween::MoveLocal(t, Vector3(3, 0, 0), 1.0f);
  // 1/60 has no exact float value, so sixty additions need not give exactly 1. The tween must
  // still not slip to a sixty-first frame.
  Step(59, 1.0f / 60);
  EXPECT_NE(t->localPosition(), Vector3(3, 0, 0));
  Step(1, 1.0f / 60);
  EXPECT_EQ(t->localPosition(), Vector3(3, 0, 0));
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesToOtherMovers) {
  t->SetPosition(Vector3(0, 5, 7));
  Tween::MoveX(t, 2, 1).SetEase(Ease::Linear);
  Tween::MoveLocalZ(t, -1, 2).SetEase(Ease::Linear);
  Step(5);
  // After 0.5 s x is half way from 0 to 2. The z move takes 2 s, so it is a quarter of the way
  // from 7 to -1: 7 - 8 * 0.25 = 5.
  EXPECT_NEAR(t->position().x, 1, 1e-5f);
  EXPECT_EQ(t->position().y, 5);
  EXPECT_NEAR(t->position().z, 5, 1e-5f);
  Step(15);
  EXPECT_EQ(t->position(), Vector3(2, 5, -1));
}

TEST_F(TweenTest, LocalJumpHopsToItsPowerAndLandsExactly) {
  Transform* parent = world->CreateGameObject("hand")->transform();
  parent->SetPosition(Vector3(10, 10, 10));
  t->SetParent(parent, false);
  t->SetLocalPosition(Vector3(0, 0, 0));
  // Two hops in 1 s take 0.5 s each, so the tops are at 0.25 s and 0.75 s while x runs evenly
  // along the line: 2 * 0.25 = 0.5 at the first top.
  Tween::LocalJump(t, Vector3(2, 0, 0), 1.5f, 2, 1.0f).SetEase(Ease::Linear);
  Step(1, 0.25f);  // the top of the first hop
  EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-5f);
  EXPECT_NEAR(t->localPosition().y, 1.5f, 1e-5f);
  Step(1, 0.25f);  // between the hops, on the line
  EXPECT_NEAR(t->localPosition().y, 0.0f, 1e-5f);
  Step(2, 0.25f);
  EXPECT_EQ(t->localPosition(), Vector3(2, 0, 0));
  // The jump worked in the parent's space: the parent at (10, 10, 10) plus the local (2, 0, 0).
  EXPECT_EQ(t->position(), Vector3(12, 10, 10));

  // A world jump to a point higher up: the hop rides on the rising line.
  t->SetParent(nullptr);
  t->SetPosition(Vector3(0, 0, 0));
  Tween::Jump(t, Vector3(0, 2, 4), 1, 1, 1).SetEase(Ease::Linear);
  Step(5);
  EXPECT_NEAR(t->position().y, 2.0f, 1e-5f);  // line at 1, plus the whole hop
  Step(5);
  EXPECT_EQ(t->position(), Vector3(0, 2, 4));
}

TEST_F(TweenTest, LoopsCountAndEndWhereTheirTypeSays) {
  struct Case {
    LoopType type;
    int loops;
    float atOneAndAHalf;  // x after 1.5 s
    float final;
  };
  // Restart and Yoyo agree at 1.5 s, one half way forward and the other half way back, so only the
  // final value tells them apart. An even number of Yoyo loops ends at the start, an odd one at
  // the target. Incremental adds the distance again in each loop: 1 + 0.5 = 1.5, then 3.
  const Case cases[] = {
      {LoopType::Restart, 3, 0.5f, 1},
      {LoopType::Yoyo, 2, 0.5f, 0},
      {LoopType::Yoyo, 3, 0.5f, 1},
      {LoopType::Incremental, 3, 1.5f, 3},
  };
  for (const Case& c : cases) {
    // Gives each row its own number in the failure output, the loop type in the tens and the loop
    // count in the units.
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
    t->SetPosition(Vector3(0));
    int steps = 0, completes = 0;
    Tween tw = Tween::MoveX(t, 1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    tw.OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    Step(15);
    EXPECT_NEAR(t->position().x, c.atOneAndAHalf, 1e-5f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(tw.CompletedLoops(), 1);
    // 3.5 s in total outlasts the longest row of three 1 s loops, and the counters show that
    // nothing runs after completion.
    Step(20);
    EXPECT_EQ(t->position().x, c.final);
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tw.IsActive());
  }

  // Endless loops never complete; Complete leaves them running, Kill(true) ends them without OnComplete.
  int completes = 0, kills = 0;
  Tween endless = Tween::MoveX(t, 5, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  endless.OnKill([&] { ++kills; });
  Step(100);
  endless.Complete();
  EXPECT_TRUE(endless.IsPlaying());
  // An endless tween has no total length and reports -1, so code that adds up durations has to
  // check for it.
  EXPECT_EQ(endless.Duration(), -1);
  endless.Kill(true);
  EXPECT_FALSE(endless.IsActive());
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, KillByTargetOrIdWithAndWithoutCompletion) {
  struct Case {
    bool byId;
    bool complete;
  };
  // After 0.5 s the linear move stands at x = 2. A plain kill leaves it there; a completing kill
  // jumps to 4 and runs OnComplete before the handle dies. OnKill runs once in either case.
  for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(c.byId * 2 + c.complete);
    t->SetPosition(Vector3(0));
    int completes = 0, kills = 0;
    Tween mine = Tween::Move(t, Vector3(4, 0, 0), 1).SetEase(Ease::Linear).SetId("slide");
    mine.OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Transform* other = world->CreateGameObject("other")->transform();
    Tween theirs = Tween::Move(other, Vector3(1, 0, 0), 5).SetId(7);
    Step(5);
    const int n = c.byId ? Tween::KillById("slide", c.complete) : Tween::Kill(t, c.complete);
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(mine.IsActive());
    EXPECT_TRUE(theirs.IsActive());
    EXPECT_NEAR(t->position().x, c.complete ? 4.0f : 2.0f, 1e-5f);
    EXPECT_EQ(completes, c.complete ? 1 : 0);
    EXPECT_EQ(kills, 1);
    // Further frames show that the killed tween writes nothing more.
    Step(10);
    EXPECT_NEAR(t->position().x, c.complete ? 4.0f : 2.0f, 1e-5f);
    EXPECT_EQ(completes, c.complete ? 1 : 0);
    // Ends the 5 s tween that the first kill had to spare. Left running, it would be counted under
    // the same id in the next round, giving 2.
    EXPECT_EQ(Tween::KillById(7), 1);
  }
}

TEST_F(TweenTest, RewindReturnsToTheEarliestStartAndStops) {
  t->SetPosition(Vector3(0));
  Tween first = Tween::Move(t, Vector3(10, 0, 0), 2).SetEase(Ease::Linear);
  Step(5);  // x = 2.5
  // Starts from x = 2.5, where the first move stands. If its start were the last one written by
  // the rewind, t would end at 2.5 instead of 0.
  Tween second = Tween::Move(t, Vector3(0, 0, 10), 2).SetEase(Ease::Linear);
  Tween delayed = Tween::Scale(t, 3, 1).SetDelay(1);
  Step(5);
  EXPECT_NE(t->position(), Vector3(0));
  // The delayed scale counts as well, although its delay has not run out.
  EXPECT_EQ(Tween::Rewind(t), 3);
  EXPECT_EQ(t->position(), Vector3(0));  // the earliest start, not where the second move began
  EXPECT_EQ(t->localScale(), Vector3(1));
  EXPECT_TRUE(first.IsActive());
  EXPECT_FALSE(first.IsPlaying());
  Step(10);
  EXPECT_EQ(t->position(), Vector3(0));
  // Rewound again after the object moved on: the paused tweens are already at their starts and write nothing.
  t->SetPosition(Vector3(7, 7, 7));
  Tween::Rewind(t);
  EXPECT_EQ(t->position(), Vector3(7, 7, 7));
  t->SetPosition(Vector3(0));

  // Played again, the delayed scale waits its delay again and starts from the same values.
  delayed.Play();
  // 0.9 s is still inside the 1 s delay. The next 1.1 s cover the rest of the delay and the whole
  // scale.
  Step(9);
  EXPECT_EQ(t->localScale(), Vector3(1));
  Step(11);
  EXPECT_EQ(t->localScale(), Vector3(3));
  // Only the first move plays again. The second stays paused; if it ran too, it would pull t
  // towards (0, 0, 10).
  first.Restart();
  Step(20);
  EXPECT_EQ(t->position(), Vector3(10, 0, 0));
}

TEST_F(TweenTest, OnCompleteRunsOnceAndTheHandleGoesQuiet) {
  int starts = 0, updates = 0, completes = 0, kills = 0;
  Tween tw = Tween::Scale(t, 2, 0.3f).OnStart([&] { ++starts; }).OnUpdate([&] { ++updates; });
  tw.OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  Step(10);
  EXPECT_EQ(starts, 1);
  // 0.3 s at 0.1 s a frame makes three updates, the completing frame included.
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(completes, 1);
  // A finished tween is killed automatically, so OnKill runs after a normal completion too.
  EXPECT_EQ(kills, 1);
  // The handle now refers to a finished tween, and each of these calls, chained ones included,
  // must do nothing.
  tw.Complete();
  tw.Kill(true);
  tw.Rewind();
  tw.SetLoops(3).Play();
  Step(10);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(t->localScale(), Vector3(2));

  // Kept alive: a completed tween stays at its end and can play again.
  Tween kept = Tween::Scale(t, 4, 0.2f).SetAutoKill(false).OnComplete([&] { ++completes; });
  Step(5);
  EXPECT_TRUE(kept.IsComplete());
  EXPECT_EQ(completes, 2);
  kept.Restart();
  // Restart writes the start value at once, before any frame is stepped. That value is 2, the
  // scale read when the tween first started, not the 4 it ended on.
  EXPECT_EQ(t->localScale(), Vector3(2));
  Step(5);
  EXPECT_EQ(completes, 3);
  EXPECT_EQ(t->localScale(), Vector3(4));
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
  int completes = 0, kills = 0, sets = 0;
  // The callbacks only count. Losing the target must run neither OnComplete nor OnKill, unlike a
  // kill through the handle.
  Tween move = Tween::Move(t, Vector3(5, 0, 0), 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  // A getter tween owned by a component: the setter is never called once the owner is gone.
  auto* owner = world->CreateGameObject("label")->AddComponent<engine::Behaviour>();
  float alpha = 1;
  // SetTarget ties the tween to the component. The getter and setter capture only locals, so
  // nothing else links the tween to the object's lifetime.
  Tween fade = Tween::To([&] { return alpha; }, [&](float a) { alpha = a, ++sets; }, 0.0f, 1).SetTarget(owner);
  fade.OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  // A paused tween goes with its target as well.
  engine::GameObject* paused = world->CreateGameObject("paused");
  Tween::Move(paused->transform(), Vector3(1), 1).Pause();
  Step(3);
  const int setsBefore = sets;
  world->Destroy(paused);
  world->Destroy(box);
  world->Destroy(owner->gameObject);
  Step(1);  // destruction happens at the end of this frame
  EXPECT_EQ(Tween::Kill(owner, true), 0);
  Step(20);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 0);
  // The one extra call comes from the frame in which the objects were still alive; after it the
  // setter stays untouched.
  EXPECT_EQ(sets, setsBefore + 1);
  EXPECT_EQ(engine::TweenSystem::Of(*world).ActiveCount(), 0);
}

TEST_F(TweenTest, InactiveTargetKeepsRunning) {
  int completes = 0;
  Tween::Scale(t, 0, 0.3f).OnComplete([&] { ++completes; box->SetActive(false); });
  Step(5);
  EXPECT_EQ(completes, 1);
  // The second tween is made and run entirely while the box is inactive, and still has to move it
  // and complete.
  box->SetActive(false);
  Tween::MoveLocal(t, Vector3(1, 2, 3), 0.5f).OnComplete([&] { ++completes; });
  Step(5);
  EXPECT_EQ(t->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, TimeScaleZeroStopsScaledTweensOnly) {
  Transform* clock = world->CreateGameObject("clock")->transform();
  world->Clock().timeScale = 0;
  Tween::MoveX(t, 1, 1).SetEase(Ease::Linear);
  // SetUpdate(true) makes this tween follow unscaled time, so it alone advances while the time
  // scale is 0.
  Tween::MoveX(clock, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
  Tween::Scale(t, 2, 1).SetDelay(0.1f);
  Step(5);
  EXPECT_EQ(t->position().x, 0);
  // The delay is scaled time too: 0.5 s of real frames do not use up its 0.1 s.
  EXPECT_EQ(t->localScale(), Vector3(1));
  EXPECT_NEAR(clock->position().x, 0.5f, 1e-5f);
  world->Clock().timeScale = 0.5f;
  Step(10);
  // Ten frames at half speed are 0.5 s of scaled time. The unscaled clock has had 1.5 s by now and
  // is finished.
  EXPECT_NEAR(t->position().x, 0.5f, 1e-5f);
  EXPECT_EQ(clock->position().x, 1);
}

TEST_F(TweenTest, LaterStartedTweenIsAppliedLast) {
  // Both moves write x in every frame. After 0.5 s they give 2.5 and -2.5, and the one started
  // later has to be the one that stays.
  Tween::MoveX(t, 10, 2).SetEase(Ease::Linear).From(0.0f);
  Tween::MoveX(t, -10, 2).SetEase(Ease::Linear).From(0.0f);
  Step(5);
  EXPECT_NEAR(t->position().x, -2.5f, 1e-5f);

  // A delayed tween starts when its delay ends: from then on it is the later-started one.
  Tween::KillAll();
  Tween::MoveZ(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.45f);
  Tween::MoveZ(t, -10, 1).SetEase(Ease::Linear).From(0.0f);
  Step(3);
  EXPECT_NEAR(t->position().z, -3, 1e-5f);
  Step(3);  // the delayed move started at 0.45 s from z = -5 (read after the other move wrote it)
  // The range is 15, from -5 to 10. At 0.6 s the delayed move has run 0.15 s, which puts z at
  // -2.75; if the older move were applied last, z would be -6.
  EXPECT_NEAR(t->position().z, -5 + 15 * 0.15f, 1e-4f);
}

TEST_F(TweenTest, DelayReadsStartValuesWhenItEnds) {
  // A relative target is added to the start value, and the start is read when the delay ends: (3,
  // 0, 0) + (0, 1, 0).
  Tween::Move(t, Vector3(0, 1, 0), 1).SetDelay(0.5f).SetRelative();
  Step(2);
  t->SetPosition(Vector3(3, 0, 0));  // moved by someone else before the tween starts
  Step(20);
  EXPECT_EQ(t->position(), Vector3(3, 1, 0));

  // A tween made in a callback first runs in the next frame.
  int frames = 0;
  Tween::Scale(t, 2, 0.1f).OnComplete([&] { Tween::Scale(t, 5, 0.1f).OnStart([&] { frames = 1; }); });
  Step(1);
  EXPECT_EQ(frames, 0);
  Step(1);
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(t->localScale(), Vector3(5));
}

TEST_F(TweenTest, AdditiveHopRidesOnAHomingMove) {
  // A homing script (like a coin flying to the player) moves the object every frame; an additive local jump
  // adds its hop on top instead of pinning the object to its own path.
  struct Homing : engine::Behaviour {
    Vector3 goal{4, 0, 0};
    void Update() override {
      transform->SetPosition(math::MoveTowards(transform->position(), goal, 3 * engine::Time::deltaTime()));
    }
  };
  // The script covers 3 * 0.1 = 0.3 in a frame and pulls y and z back to its goal as well, so the
  // hop may stay below its full power of 1.
  Tween hop = Tween::LocalJump(t, Vector3(0, 0, 1.5f), 1, 2, 1).SetRelative().SetAdditive();
  box->AddComponent<Homing>();
  float highest = 0;
  for (int i = 0; i < 8; ++i) {
    world->Step(0.1f);
    highest = std::max(highest, t->position().y);
  }
  EXPECT_TRUE(hop.IsActive());  // still hopping ...
  EXPECT_GT(highest, 0.7f);
  EXPECT_GT(t->position().x, 1.5f);  // ... while homing carried it towards the goal (pinned at 0.3 if not additive)

  // Alone on its property an additive tween still lands exactly.
  Transform* lone = world->CreateGameObject("lone")->transform();
  lone->SetLocalPosition(Vector3(0.3f, 0.1f, 0));
  Tween::LocalJump(lone, Vector3(1.7f, 0.1f, -2.9f), 1, 3, 0.7f).SetAdditive();
  Step(10);
  // Adding up differences frame by frame can drift by rounding, so the exact comparison demands
  // that the last frame lands on the target itself.
  EXPECT_EQ(lone->localPosition(), Vector3(1.7f, 0.1f, -2.9f));
}

TEST_F(TweenTest, RotationsTakeTheWayTheirModeSays) {
  Tween::Rotate(t, Vector3(0, 270, 0), 1, RotateMode::Fast).SetEase(Ease::Linear);
  Step(5);
  EXPECT_NEAR(AngleBetween(t->rotation(), math::Euler(0, -45, 0)), 0, 0.01f);  // the short way: -90 degrees
  Step(5);
  EXPECT_NEAR(AngleBetween(t->rotation(), math::Euler(0, 270, 0)), 0, 0.01f);

  t->SetRotation(Quaternion(1, 0, 0, 0));
  // Fast would see 360 degrees as no turn at all, while FastBeyond360 keeps the angle as given.
  // Quaternion(1, 0, 0, 0) is no rotation, with w first.
  Tween::Rotate(t, Vector3(0, 360, 0), 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Step(5);
  EXPECT_NEAR(AngleBetween(t->rotation(), math::Euler(0, 180, 0)), 0, 0.01f);  // a full turn, half done
  Step(5);

  // An endless full turn adding a turn per loop (a planet): after 2.25 periods it is a quarter round.
  t->SetRotation(Quaternion(1, 0, 0, 0));
  Tween planet = Tween::Rotate(t, Vector3(0, 360, 0), 2, RotateMode::FastBeyond360)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Incremental);
  // 4.5 s at 2 s a turn is 2.25 turns, and the remaining quarter is 90 degrees.
  Step(45);
  EXPECT_NEAR(AngleBetween(t->rotation(), math::Euler(0, 90, 0)), 0, 0.05f);
  // The planet never ends by itself and would go on writing the rotation during the checks below.
  planet.Kill();

  t->SetRotation(math::Euler(0, 90, 0));
  Tween::LocalRotate(t, Vector3(90, 0, 0), 1, RotateMode::LocalAxisAdd);
  Step(10);
  // LocalAxisAdd turns about the object's own axis, so the added rotation is multiplied on the
  // right of the start.
  EXPECT_NEAR(AngleBetween(t->rotation(), math::Euler(0, 90, 0) * math::Euler(90, 0, 0)), 0, 0.01f);

  const Quaternion q = math::Euler(10, 20, 30);
  Tween::LocalRotateQuaternion(t, q, 0.5f);
  Step(5);
  EXPECT_NEAR(AngleBetween(t->localRotation(), q), 0, 0.01f);
}

TEST_F(TweenTest, LookAtTurnsToFaceThePoint) {
  struct Case {
    const char* what;
    Quaternion start;
    Vector3 point;
    bool verticalAxisOnly;
    Quaternion end;
  };
  const Quaternion upright(1, 0, 0, 0), tilted = math::Euler(10, 0, 0);
  // Forward is +z, so a point on +x needs a yaw of 90. With verticalAxisOnly the turn is about the
  // world's up axis, multiplied on the left, which leaves a tilt in place. A point with no usable
  // direction, straight above or at the object itself, must leave the rotation unchanged.
  const Case cases[] = {
      {"to the right, the height ignored", upright, {3, 5, 0}, true, math::Euler(0, 90, 0)},
      {"behind", upright, {0, 0, -2}, true, math::Euler(0, 180, 0)},
      {"to the left of a turned one", math::Euler(0, 90, 0), {-1, 0, 0}, true, math::Euler(0, -90, 0)},
      {"a tilt is kept", tilted, {1, 0, 0}, true, math::AngleAxis(90, math::Up()) * tilted},
      {"straight above: no turn", math::Euler(0, 30, 0), {0, 9, 0}, true, math::Euler(0, 30, 0)},
      {"where it stands: no turn", math::Euler(0, 30, 0), {0, 0, 0}, false, math::Euler(0, 30, 0)},
      {"in full", upright, {0, 1, 1}, false, math::LookRotation({0, 1, 1})},
  };
  for (const Case& c : cases) {
    t->SetPosition(Vector3(0));
    t->SetRotation(c.start);
    Tween::LookAt(t, c.point, 0.2f, c.verticalAxisOnly).SetEase(Ease::Linear);
    Step(1);  // half way
    // Compares only the size of the turn, because for the point behind either direction is equally
    // short. Where no turn is due, half of 0 demands that the object stays still.
    EXPECT_NEAR(AngleBetween(t->rotation(), c.start), AngleBetween(c.start, c.end) / 2, 0.05f) << c.what;
    Step(1);
    EXPECT_NEAR(AngleBetween(t->rotation(), c.end), 0, 0.01f) << c.what;
  }
}

TEST_F(TweenTest, ATurnRestartedEveryStepKeepsOneTweenAndFollowsTheTarget) {
  engine::Transform* target = world->CreateGameObject("target")->transform();
  target->SetPosition({0, 0, 5});
  // An empty handle; the first Kill in the loop has to accept it.
  Tween turn;
  for (int step = 0; step < 20; ++step) {
    target->SetPosition({static_cast<float>(step), 0, 5});
    turn.Kill();
    turn = Tween::LookAt(t, target->position(), 0.2f, true);
    Step(1, 0.02f);
    // The 0.2 s turn is replaced after each 0.02 s frame and never finishes in the loop. A Kill
    // that took effect late would show up here as a growing count.
    EXPECT_EQ(engine::TweenSystem::Of(*world).ActiveCount(), 1) << step;
  }
  Step(15, 0.02f);
  EXPECT_FALSE(turn.IsActive());
  // The last turn aims at the final target (19, 0, 5). The 0.3 s after the loop are enough for it
  // to finish.
  EXPECT_NEAR(math::Angle(t->forward(), glm::normalize(Vector3(19, 0, 5))), 0, 0.01f);
}

TEST_F(TweenTest, MaterialColourTweensWriteTheCopyAndDieWithIt) {
  engine::Material shared;
  shared.color = Color(0, 1, 0, 1);
  auto* r = box->AddComponent<engine::MeshRenderer>();
  r->SetSharedMaterial(&shared);
  // The tween works on the renderer's own copy from material(), so the shared material keeps its
  // green throughout.
  Tween::MaterialColor(r->material(), Color(1, 0, 0, 1), 0.3f);
  Step(3);
  EXPECT_EQ(r->DrawnMaterial().color, Color(1, 0, 0, 1));
  Tween::MaterialFade(r->material(), 0.25f, 0.2f);
  Step(2);
  // The fade changes only alpha and keeps the red written by the tween before it.
  EXPECT_EQ(r->DrawnMaterial().color, Color(1, 0, 0, 0.25f));
  EXPECT_EQ(shared.color, Color(0, 1, 0, 1));

  // The copy dropped (a new shared material) or gone with its renderer: the tween ends, silently.
  bool completed = false;
  Tween flash = Tween::MaterialColor(r->material(), Color(1, 1, 1, 1), 1).OnComplete([&] { completed = true; });
  Step(2);
  r->SetSharedMaterial(&shared);
  Step(10);
  EXPECT_FALSE(flash.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_EQ(shared.color, Color(0, 1, 0, 1));
  flash = Tween::MaterialColor(r->material(), Color(1, 1, 1, 1), 1);
  Step(1);
  world->Destroy(box);
  Step(2);
  EXPECT_FALSE(flash.IsActive());

  engine::LogCapture log;
  EXPECT_FALSE(Tween::MaterialColor(nullptr, Color(), 1).IsActive());
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Tween::MaterialColor: no material given"), 1);
}

TEST_F(TweenTest, PunchesAndShakesSwingAndComeBackExactly) {
  t->SetLocalScale(Vector3(2));
  float widest = 0;
  Tween::PunchScale(t, Vector3(1), 0.5f, 1, 1).SetEase(Ease::Linear).OnUpdate([&] {
    widest = std::max(widest, t->localScale().x);
  });
  Step(10, 0.05f);
  // A punch of 1 on a scale of 2 swings to nearly 3. The frames sample the swing and may miss its
  // exact top, hence the loose tolerance.
  EXPECT_NEAR(widest, 3.0f, 0.05f);
  EXPECT_EQ(t->localScale(), Vector3(2));

  // Runs one shake from a fixed seed and position and returns each position it wrote. The reset
  // makes the trails comparable: equal seeds must repeat the trail exactly, and another seed must
  // not.
  auto shakeTrail = [&](uint64_t seed) {
    engine::Random::InitState(seed);
    t->SetLocalPosition(Vector3(1, 1, 1));
    std::vector<Vector3> trail;
    Tween::ShakePosition(t, 1, 0.5f).OnUpdate([&] { trail.push_back(t->localPosition()); });
    Step(12);
    EXPECT_EQ(t->localPosition(), Vector3(1, 1, 1));
    return trail;
  };
  const std::vector<Vector3> a = shakeTrail(42), b = shakeTrail(42), c = shakeTrail(43);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // A strength of 0.5 on each axis reaches at most the corner of a cube, 0.5 * sqrt(3), about
  // 0.866 from the rest position.
  for (const Vector3& p : a) EXPECT_LE(glm::length(p - Vector3(1)), 0.5f * 1.7321f + 1e-4f);

  t->SetLocalRotation(math::Euler(0, 30, 0));
  Tween::PunchRotation(t, Vector3(0, 0, 45), 0.4f);
  Step(5);
  EXPECT_NEAR(AngleBetween(t->localRotation(), math::Euler(0, 30, 0)), 0, 1e-3f);
  Tween::ShakeRotation(t, 0.4f, 20);
  Step(5);
  EXPECT_NEAR(AngleBetween(t->localRotation(), math::Euler(0, 30, 0)), 0, 1e-3f);
}

TEST_F(TweenTest, GetterTweensFadeAndColourAndStartFrom) {
  Color colour(1, 0.5f, 0, 1);
  auto get = [&] { return colour; };
  auto set = [&](const Color& c) { colour = c; };
  Tween::Fade(get, set, 0.0f, 1).SetEase(Ease::Linear).From(0.7f);
  EXPECT_FLOAT_EQ(colour.a, 0.7f);  // applied at once
  Step(5);
  colour.r = 0.2f;  // someone else recolours it: the fade leaves red, green and blue alone
  Step(5);
  EXPECT_EQ(colour, Color(0.2f, 0.5f, 0, 0));

  Tween::To(get, set, Color(0, 0, 1, 1), 0.5f);
  Step(5);
  EXPECT_EQ(colour, Color(0, 0, 1, 1));

  std::vector<float> seen;
  Tween::Value(10.0f, 20.0f, 0.2f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  Step(3);
  // Two frames fill the 0.2 s, and the third must not call the setter again. ASSERT stops the test
  // here, since the lines below index both entries.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[0], 15, 1e-4f);
  EXPECT_EQ(seen[1], 20);

  // A panel zooming in: from 0 at once, to the size it was given.
  Tween::Scale(t, 1, 0.6f).From(0.0f).SetEase(Ease::OutBack);
  EXPECT_EQ(t->localScale(), Vector3(0));
  Step(6);
  EXPECT_EQ(t->localScale(), Vector3(1));
  t->SetLocalScale(Vector3(2));
  // ScaleFrom reverses the roles: the value given is the start, and the current scale of 2 becomes
  // the end.
  Tween::ScaleFrom(t, Vector3(0.5f), 0.2f);
  EXPECT_EQ(t->localScale(), Vector3(0.5f));
  Step(2);
  EXPECT_EQ(t->localScale(), Vector3(2));
}

TEST_F(TweenTest, MisuseIsLoggedAndAnsweredWithAnEmptyHandle) {
  engine::LogCapture log;
  Tween none = Tween::Move(nullptr, Vector3(1), 1);
  EXPECT_FALSE(none.IsActive());
  // Calls chained on an empty handle do nothing, so callers need no check after a refused tween.
  none.SetEase(Ease::Linear).SetLoops(3).Kill();
  EXPECT_TRUE(log.Contains("Tween::Move: no live transform given"));
  Tween negative = Tween::Scale(t, 2, -1);
  EXPECT_TRUE(log.Contains("is not a positive number of seconds; using 0"));
  // With the duration taken as 0, the tween finishes in its first frame, still writing its end
  // value.
  Step(1);
  EXPECT_FALSE(negative.IsActive());
  EXPECT_EQ(t->localScale(), Vector3(2));
  Tween started = Tween::MoveX(t, 3, 1);
  Step(1);
  started.SetDelay(2);
  EXPECT_TRUE(log.Contains("Tween::SetDelay: the tween already started; ignored"));
  // The explicit std::function type passes an empty getter; calling one would throw, so it has to
  // be turned down when the tween is made.
  Tween::To(std::function<float()>(), [](float) {}, 1.0f, 1);
  EXPECT_TRUE(log.Contains("Tween::To: no getter given"));
}

TEST_F(TweenTest, CallbackExceptionsAreLoggedAndTheFrameGoesOn) {
  engine::LogCapture log;
  Tween::Scale(t, 2, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
  // Made after the throwing tween and due in the same frame, so reaching its end shows that the
  // exception did not cut the update short.
  Tween::MoveX(t, 1, 0.1f);
  Step(2);
  EXPECT_TRUE(log.Contains("Exception in tween OnComplete: boom"));
  EXPECT_EQ(t->localScale(), Vector3(2));
  EXPECT_EQ(t->position().x, 1);
}

TEST(TweenLifetime, HandlesOutliveTheirWorldAndTearDownTouchesNothing) {
  // Declared outside the block so that the handle outlives the world and its tween system.
  Tween survivor;
  int calls = 0;
  {
    engine::World world;
    engine::World::SetCurrent(&world);
    Transform* t = world.CreateGameObject("box")->transform();
    survivor = Tween::Move(t, Vector3(1), 5).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    Tween::Value(0.0f, 1.0f, 5, [&](float) { ++calls; });
    world.Step(0.1f);
    // The setter of the value tween has already run during the step. From here on, each count
    // would come from the teardown or from the dead handle.
    calls = 0;
    engine::World::SetCurrent(nullptr);
  }  // the world frees its objects, then its tween system, without running callbacks
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(survivor.IsActive());
  survivor.Kill(true);
  survivor.Complete();
  // No world is current any more, so the static call finds nothing to kill and returns 0.
  EXPECT_EQ(Tween::KillAll(true), 0);
  EXPECT_EQ(calls, 0);
}

TEST(TweenLifetime, QuitHooksMayStillReachTheTweens) {
  // A component that rewinds its transform's tweens when destroyed, as pickups do.
  struct Rewinder : engine::Behaviour {
    int* rewound = nullptr;
    void OnDestroy() override { *rewound += Tween::Rewind(transform); }
  };
  // Declared before the world because OnDestroy writes through the pointer while the world shuts
  // down.
  int rewound = 0;
  {
    engine::World world;
    engine::World::SetCurrent(&world);
    auto* go = world.CreateGameObject("coin");
    go->AddComponent<Rewinder>()->rewound = &rewound;
    Tween::Move(go->transform(), Vector3(3), 1);
    world.Step(0.1f);
    world.ApplicationQuit();
    engine::World::SetCurrent(nullptr);
  }
  // The one unfinished move was found and counted, so the tween system still answers when the
  // component's OnDestroy runs.
  EXPECT_EQ(rewound, 1);
}

}  // namespace
