#pragma once
// A tween made of tweens placed on one timeline. Tweens put into a sequence are run by it (not on their
// own); each starts when the timeline reaches its place and reads its start values then, so a move appended
// after another starts from where the first one ended. Tweens at the same place run in the order they were
// added (the later added is applied last).
//
//   Sequence s = Sequence::Create();
//   s.Append(Tween::MoveY(lever, row0, speed)).Append(Tween::MoveX(lever, column, speed));
//   s.Join(Tween::Scale(lever, 1.2f, speed)).AppendCallback([this] { OnLeverMoved(); });
//
// The sequence's own ease warps its whole timeline and is Linear unless set. Its loops may be Restart or
// Yoyo (Incremental plays as Restart). A tween inside a sequence whose target is destroyed is skipped
// silently; the sequence goes on. Sequences can be nested. Build it before it starts (in the frame it is
// made); later additions are refused with an error.
#include <functional>

#include "engine/Tween/Tween.h"

namespace engine {

class World;

class Sequence : public Tween {
 public:
  Sequence() = default;
  static Sequence Create();  // in the current world
  static Sequence Create(World& world);

  // Places t at the end of the timeline.
  Sequence Append(Tween t);
  // Places t where the tween added last starts.
  Sequence Join(Tween t);
  // Places t at atSeconds from the start of the timeline.
  Sequence Insert(float atSeconds, Tween t);
  // Lengthens the timeline by seconds at its end, or at its start (moving everything placed so far).
  Sequence AppendInterval(float seconds);
  Sequence PrependInterval(float seconds);
  // Runs action when the timeline reaches its place (its end for AppendCallback).
  Sequence AppendCallback(std::function<void()> action);
  Sequence InsertCallback(float atSeconds, std::function<void()> action);

 private:
  friend class TweenSystem;
  explicit Sequence(const Tween& t) : Tween(t) {}
};

}  // namespace engine
