#pragma once
// Runs the tweens of one World in the frame's tween phase (FramePhase::Tweens, after the delayed actions and
// routines). The Tween and Sequence handles are the public face.
//
// One update, Run(dt):
//   1. The tweens in start order (a tween whose delay ends this frame moves behind the others, so the
//      later-started is applied last). Each dies silently when its target or transform is gone; else it
//      advances by the scaled or real frame time and writes value(start, end, ease(elapsed / duration)).
//   2. Tweens made during the update join the list (they first run next frame); killed ones are freed.
//
// Tweens live in a pool of records that are reused, and the update keeps its lists' capacity, so the
// per-frame work allocates nothing. Handles hold the system's serial, checked against the live systems,
// so a handle that outlives its world (or a target destroyed during tear-down) never touches freed memory.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/Tween/Sequence.h"
#include "engine/Tween/Tween.h"
#include "engine/Tween/TweenRecord.h"
#include "engine/World.h"

namespace engine {

class TweenSystem final : public WorldSystem {
 public:
  explicit TweenSystem(World& world);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The world's tween system.
  static TweenSystem& Of(World& world);

  uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Tweens); }
  void Run(FramePhase phase, float deltaTime) override;

  // Live tweens at the top level (a sequence counts once), paused ones included.
  int ActiveCount() const;
  // Records held by the pool (live and free).
  size_t PoolSize() const { return chunks.size() * kChunk; }

  // The same operations as Tween::Kill and friends, on this world's tweens only.
  int Kill(Object* target, bool complete);
  int KillById(TweenId id, bool complete);
  int KillAll(bool complete);
  int Complete(Object* target);
  int CompleteById(TweenId id);
  int Rewind(Object* target, bool includeDelay);
  int RewindById(TweenId id, bool includeDelay);
  bool IsTweening(Object* target) const;

 private:
  friend class Tween;
  friend class Sequence;
  friend struct TweenAccess;

  static constexpr uint32_t kNone = TweenRecord::kNone;
  static constexpr uint32_t kChunk = 256;

  using Record = TweenRecord;
  using Prop = TweenProp;
  using Shape = TweenShape;

  Record& Rec(uint32_t slot) { return chunks[slot / kChunk][slot % kChunk]; }
  const Record& Rec(uint32_t slot) const { return chunks[slot / kChunk][slot % kChunk]; }
  uint32_t Serial() const { return serial; }
  static TweenSystem* FromSerial(uint32_t serial);
  static std::vector<uint32_t> LiveSerials();  // a copy: callbacks may make or end systems
  static TweenSystem& ForTransform(Transform* transform);
  static TweenSystem& ForCurrentWorld();
  // The record of a live handle, or nullptr.
  Record* Find(const Tween& t);

  // Creation.
  Tween Make(Prop prop, Shape shape, Transform* transform, float duration, const char* what);
  // A tween of a transform's position or scale (to: end, punch or strength; mask: axes written).
  static Tween MakeVector(Transform* transform, Prop prop, Shape shape, const Vector3& to, uint8_t mask,
                          float duration, const char* what);
  // A tween through a getter and a setter in the current world (fullMask: components the value has).
  static Tween MakeGetter(std::function<Vector4()> get, std::function<void(const Vector4&)> set, const Vector4& to,
                          uint8_t mask, uint8_t fullMask, float duration, const char* what);
  void ApplyFrom(uint32_t slot);

  // Playback.
  void Advance(uint32_t slot, float seconds);
  // Reads the start values and runs OnStart; false when the tween died on the way.
  bool Start(uint32_t slot, bool notify);
  void Goto(uint32_t slot, double elapsed, bool callbacks);
  void ApplyAt(uint32_t slot, int64_t loop, float t, bool callbacks);
  void BringChildren(uint32_t slot, double timeline, bool callbacks);
  void RewindChildren(uint32_t slot);
  void Evaluate(Record& r, float e, int64_t loop);
  void WriteVector(Record& r, Vector4 v);
  void WriteRotation(Record& r, const Quaternion& q);
  Vector4 ReadVector(Record& r);
  Quaternion ReadRotation(Record& r);
  bool TargetsAlive(const Record& r) const;
  static double FullDuration(const Record& r);

  // Control.
  void KillSlot(uint32_t slot, bool complete, bool notify);
  void CompleteSlot(uint32_t slot);
  void RewindSlot(uint32_t slot, bool includeDelay);
  void MarkKilled(uint32_t slot);
  void FreeSlot(uint32_t slot);
  bool Matches(const Record& r, Object* target) const;
  template <class Pred, class Op>
  int ForEachTop(Pred&& pred, Op&& op, bool reverse);
  void Compact();

  // Sequences.
  bool Adopt(uint32_t seq, const Tween& child, float place, const char* what);

  // Runs the callback of that TweenCallbackBits bit, if set, catching what it throws.
  void Call(Record& r, uint8_t bit);

  World& world;
  uint32_t serial = 0;
  std::vector<std::unique_ptr<Record[]>> chunks;
  std::vector<uint32_t> freeSlots;
  std::vector<uint32_t> order;    // top-level tweens in start order; kNone marks a hole
  std::vector<uint32_t> created;  // made during Run, joining `order` after it
  bool running = false;
  bool needsCompact = false;
};

}  // namespace engine
