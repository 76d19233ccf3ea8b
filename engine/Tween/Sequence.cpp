/*
 * Builds a timeline by handing tweens to the TweenSystem's Adopt with a start time: the current
 * duration for Append, lastPlace for Join, the caller's time for Insert. Intervals change the
 * stored times directly. Calls on a dead handle change nothing, and each returns the handle for
 * chaining.
 */
#include "engine/Tween/Sequence.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Tween/TweenSystem.h"

namespace engine {

Sequence Sequence::Create() { return Create(World::Current()); }

Sequence Sequence::Create(World& world) {
  Sequence s(TweenSystem::Of(world).Make(TweenProp::None, TweenShape::Sequence, nullptr, 0, "Sequence"));
  // Replaces the usual ease, which would warp the places of the children.
  if (TweenRecord* r = s.Find()) r->ease = Ease::Linear;
  return s;
}

Sequence Sequence::Append(Tween t) {
  if (TweenSystem* s = Resolve()) s->Adopt(slot, t, s->Rec(slot).duration, "Append");
  return *this;
}

Sequence Sequence::Join(Tween t) {
  if (TweenSystem* s = Resolve()) s->Adopt(slot, t, s->Rec(slot).Cold().lastPlace, "Join");
  return *this;
}

Sequence Sequence::Insert(float atSeconds, Tween t) {
  if (TweenSystem* s = Resolve()) s->Adopt(slot, t, atSeconds, "Insert");
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) {
  TweenRecord* r = Find();
  // Written as a negated test so that NaN is turned away along with zero and negatives.
  if (!r || !(seconds > 0)) return *this;
  if (r->started) {
    Debug::LogError("Sequence::AppendInterval: the sequence already started; nothing added");
    return *this;
  }
  r->duration += seconds;
  return *this;
}

Sequence Sequence::PrependInterval(float seconds) {
  TweenSystem* s = Resolve();
  if (!s || !(seconds > 0)) return *this;
  TweenRecord& r = s->Rec(slot);
  if (r.started) {
    Debug::LogError("Sequence::PrependInterval: the sequence already started; nothing added");
    return *this;
  }
  // Child starts, lastPlace and duration must move together: after prepending 0.5, a child at 1
  // starts at 1.5, and Join still lines up with it.
  for (uint32_t child : r.Cold().children) s->Rec(child).seqStart += seconds;
  r.Cold().lastPlace += seconds;
  r.duration += seconds;
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> action) {
  const TweenRecord* r = Find();
  return r ? InsertCallback(r->duration, std::move(action)) : *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> action) {
  TweenSystem* s = Resolve();
  if (!s || !action) return *this;
  // A callback is a tween of nothing lasting 0 seconds: it completes when the timeline reaches it.
  Tween call = s->Make(TweenProp::None, TweenShape::Lerp, nullptr, 0, "InsertCallback");
  call.OnComplete(std::move(action));
  const float lastPlace = s->Rec(slot).Cold().lastPlace;
  if (!s->Adopt(slot, call, atSeconds, "InsertCallback")) {
    // This helper tween has no other owner, so a refused one is removed here rather than left
    // outside the sequence.
    call.Kill();
    return *this;
  }
  s->Rec(slot).Cold().lastPlace = lastPlace;  // Join keeps to the tween added last
  return *this;
}

}  // namespace engine
