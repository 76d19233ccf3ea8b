/*
 * Builds sequences out of tweens, callbacks and intervals, steps a world through them and checks
 * where the shared transform t stands at chosen times. The expected values take Step(n) as n
 * frames of 0.1 s. The tests cover placement on the timeline, looping, control through a target or
 * id, nesting, a target lost halfway, and the calls a sequence refuses once a tween is owned or
 * playback has begun.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/Tween/Sequence.h"
#include "engine/Tween/TweenSystem.h"
#include "engine/World.h"
#include "tests/engine/Tween/TweenWorld.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Transform;
using engine::Tween;
using engine::Vector3;

using TweenSequenceTest = TweenWorld;

TEST_F(TweenSequenceTest, AppendJoinInsertAndCallbacksKeepTheirPlaces) {
  std::vector<std::string> log;
  Sequence s = Sequence::Create();
  s.Append(Tween::MoveX(t, 1, 1).SetEase(Ease::Linear))
      .Join(Tween::MoveY(t, 2, 1).SetEase(Ease::Linear))
      .Append(Tween::MoveX(t, 3, 1).SetEase(Ease::Linear).OnStart([&] { log.push_back("second x"); }))
      .Insert(0.5f, Tween::Scale(t, 2, 1).SetEase(Ease::Linear))
      .AppendCallback([&] { log.push_back("callback"); })
      .AppendInterval(0.5f)
      .PrependInterval(0.2f);
  s.OnComplete([&] { log.push_back("complete"); });
  // 0.2 prepended + 1 + 1 + 0.5 appended = 2.7. The joined move ends at 1 s and the inserted scale
  // at 1.5 s, so neither lengthens the timeline.
  EXPECT_FLOAT_EQ(s.Duration(), 2.7f);

  Step(2);  // the prepended interval
  EXPECT_NEAR(glm::length(t->position()), 0, 1e-5f);
  Step(5);  // 0.5 s into the timeline
  EXPECT_NEAR(t->position().x, 0.5f, 1e-5f);
  EXPECT_NEAR(t->position().y, 1.0f, 1e-5f);
  // The inserted scale begins at exactly this moment, so it has not changed anything yet.
  EXPECT_NEAR(t->localScale().x, 1.0f, 1e-5f);
  Step(10);  // 1.5 s: the second move started from where the first ended
  EXPECT_NEAR(t->position().x, 2.0f, 1e-5f);
  EXPECT_EQ(t->position().y, 2.0f);
  EXPECT_NEAR(t->localScale().x, 2.0f, 1e-5f);
  EXPECT_EQ(log, (std::vector<std::string>{"second x"}));
  // The callback sits at 2 s, where the second move ends. The trailing interval then keeps the
  // sequence active until 2.5 s on the timeline, 2.7 s with the prepended part.
  Step(6);  // 2.1 s
  EXPECT_EQ(t->position(), Vector3(3, 2, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"second x", "callback"}));
  EXPECT_TRUE(s.IsActive());
  Step(4);
  EXPECT_EQ(log, (std::vector<std::string>{"second x", "callback", "complete"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, LoopsReplayTheTimeline) {
  int calls = 0, steps = 0;
  Sequence s = Sequence::Create();
  // The callback lies on the very end of the 0.5 s loop, so a frame that steps over the wrap must
  // still run it: three loops, three calls.
  s.Append(Tween::MoveX(t, 1, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { ++calls; });
  s.SetLoops(3, LoopType::Restart).OnStepComplete([&] { ++steps; });
  Step(7);  // 0.7 s: back at the start of the second loop, 0.2 s in
  EXPECT_NEAR(t->position().x, 0.4f, 1e-5f);
  EXPECT_EQ(calls, 1);
  Step(10);
  EXPECT_EQ(t->position().x, 1);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(steps, 3);

  t->SetPosition(Vector3(0));
  Sequence yoyo = Sequence::Create();
  yoyo.Append(Tween::MoveX(t, 1, 0.5f).SetEase(Ease::Linear)).Append(Tween::MoveY(t, 1, 0.5f).SetEase(Ease::Linear));
  yoyo.SetLoops(2, LoopType::Yoyo);
  Step(17);  // 1.7 s: on the way back, y already down, x on its way
  // 1.7 s is 0.7 s into the backward loop, which is 0.3 s on the timeline: x = 0.3 / 0.5 = 0.6,
  // and the y move, which spans 0.5 to 1 s, is fully undone.
  EXPECT_NEAR(t->position().x, 0.6f, 1e-5f);
  EXPECT_EQ(t->position().y, 0);
  Step(4);
  EXPECT_EQ(t->position(), Vector3(0));
}

TEST_F(TweenSequenceTest, KillRewindAndCompleteByATargetInside) {
  int completes = 0;
  Sequence s = Sequence::Create();
  s.Append(Tween::MoveY(t, -1, 1)).Append(Tween::MoveX(t, 4, 1)).OnComplete([&] { ++completes; });
  // At 1.5 s the y move is finished and the x move is half done, so the rewind has to undo both.
  // The count is 1 because the sequence answers for its tweens.
  Step(15);
  EXPECT_EQ(Tween::Rewind(t), 1);  // the whole sequence: back where it began
  EXPECT_EQ(t->position(), Vector3(0));
  EXPECT_EQ(Tween::Complete(t), 1);
  EXPECT_EQ(t->position(), Vector3(4, -1, 0));
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(s.IsActive());

  Sequence again = Sequence::Create();
  again.Append(Tween::MoveX(t, 0, 1)).SetId("gear");
  Step(3);
  EXPECT_EQ(Tween::KillById("gear"), 1);
  EXPECT_FALSE(again.IsActive());
  // Zero shows that the inner tween went with its sequence and was not left behind as a tween of
  // its own.
  EXPECT_EQ(engine::TweenSystem::Of(*world).ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, DestroyedTargetInsideIsSkippedAndNestingWorks) {
  Transform* doomed = world->CreateGameObject("doomed")->transform();
  bool done = false;
  Sequence inner = Sequence::Create();
  // Half of the inner sequence belongs to an object destroyed before its turn comes. A tween of
  // its own would end without OnComplete; inside a sequence the rest must still play and complete.
  inner.Append(Tween::MoveX(t, 1, 0.5f)).Append(Tween::MoveX(doomed, 1, 0.5f));
  Sequence outer = Sequence::Create();
  outer.Append(inner).Append(Tween::MoveY(t, 2, 0.5f)).OnComplete([&] { done = true; });
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  Step(2);
  world->Destroy(doomed->gameObject);
  Step(20);
  EXPECT_TRUE(done);
  EXPECT_EQ(t->position(), Vector3(1, 2, 0));
}

TEST_F(TweenSequenceTest, BuildingAfterTheStartIsRefused) {
  engine::LogCapture log;
  Sequence s = Sequence::Create();
  Tween move = Tween::MoveX(t, 1, 1);
  s.Append(move);
  // A tween can be placed only once. The refused second Append adds no time, which the final
  // duration of 1 s confirms.
  s.Append(move);
  EXPECT_TRUE(log.Contains("Sequence::Append: the tween is already in a sequence; nothing added"));
  Step(1);
  s.Append(Tween::MoveY(t, 1, 1));
  EXPECT_TRUE(log.Contains("Sequence::Append: the sequence already started; nothing added"));
  // The sequence owns the timing of its tweens, so the handle kept from before the Append can no
  // longer change the loops.
  move.SetLoops(3);
  EXPECT_TRUE(log.Contains("Tween::SetLoops: the tween is inside a sequence; ignored"));
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
}

}  // namespace
