#pragma once
// One tween as the TweenSystem stores it in its pool (engine-internal; game code uses Tween handles).
// The record holds what every update reads; callbacks, getters and sequence children sit in a separate
// TweenRecordCold made on first need and kept with the pool slot.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/TweenTypes.h"

namespace engine {

class Transform;

// What a tween writes.
enum class TweenProp : uint8_t { None, Position, LocalPosition, Rotation, LocalRotation, LocalScale, Getter, Value };
// How its value follows the eased time.
enum class TweenShape : uint8_t { Lerp, Jump, Punch, Shake, Sequence };

// Bits of TweenRecord::callbacks: which callbacks are set.
enum TweenCallbackBits : uint8_t {
  kTweenOnStart = 1,
  kTweenOnUpdate = 2,
  kTweenOnStepComplete = 4,
  kTweenOnComplete = 8,
  kTweenOnKill = 16,
};

struct TweenRecordCold {
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
  std::function<Vector4()> get;
  std::function<void(const Vector4&)> set;
  // Sequences: children in the order added; each sits at its seqStart (seconds) on this timeline.
  std::vector<uint32_t> children;
  float lastPlace = 0;  // place of the child added last (Join)
  double seqTime = 0;   // timeline position the children were last brought to
  int64_t seqLoop = 0;  // loop the children were last brought to

  void Clear() {
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
    get = nullptr;
    set = nullptr;
    children.clear();  // keeps its capacity
    lastPlace = 0;
    seqTime = 0;
    seqLoop = 0;
  }
};

struct TweenRecord {
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  // ---- read by every update, first
  uint32_t generation = 1;  // bumped when killed: handles to it read as gone
  uint32_t parent = kNone;  // slot of the sequence holding it
  bool used = false;
  bool killed = false;
  bool started = false;
  bool playing = true;
  bool completed = false;
  bool unscaled = false;
  bool delayDone = true;        // no delay, or the delay ended
  bool carrying = false;        // moved behind the others this frame with `carry` seconds to play
  bool additive = false;
  bool hasTarget = false;
  bool targetIsWriter = false;  // target and transform are one object: one liveness check
  bool quatEnd = false;         // rotation to qEnd rather than to the Euler angles in `to`
  TweenProp prop = TweenProp::None;
  TweenShape shape = TweenShape::Lerp;
  Ease ease = Easing::kDefault;
  LoopType loopType = LoopType::Restart;
  RotateMode rotateMode = RotateMode::Fast;
  uint8_t mask = 0x7;      // components written (x, y, z, w bits)
  uint8_t fullMask = 0x7;  // components the property has
  uint8_t callbacks = 0;   // TweenCallbackBits
  int loops = 1;           // -1: endless
  float duration = 0;      // seconds of one loop (a sequence: its timeline)
  float delay = 0;         // seconds
  float delayElapsed = 0;  // seconds
  float carry = 0;         // seconds
  float easeParam = Easing::kDefaultAmplitude;
  float easePeriod = Easing::kDefaultPeriod;
  double elapsed = 0;      // seconds since the start, loops included, clamped to the full duration
  int64_t loopsDone = 0;   // loops ended at the last update (all of them once complete)
  double invDuration = 0;  // 1 / duration, set when it starts
  Ref<Transform> transform;
  Transform* writer = nullptr;  // transform's object, only as a prefetch hint (liveness goes through the Ref)
  Vector4 start{0}, end{0};

  // ---- read by some tweens
  Vector4 to{0};    // end value, offset, punch or strength as given
  Vector4 last{0};  // the tween's own value at its last write (additive)
  Quaternion qStart{1, 0, 0, 0}, qEnd{1, 0, 0, 0}, qLast{1, 0, 0, 0};
  float power = 0;     // jump height, punch elasticity, shake randomness (degrees)
  int vibrato = 10;    // punch and shake swings per second
  int numJumps = 1;
  uint32_t seed = 0;   // shake directions
  float seqStart = 0;  // place on the parent's timeline (seconds)
  bool autoKill = true;
  bool relative = false;
  bool fromSet = false;  // start comes from `start` (From, Value) rather than the property
  bool fadeOut = true;
  Ref<Object> target;
  TweenId id;
  std::unique_ptr<TweenRecordCold> cold;

  bool WritesTransform() const { return prop != TweenProp::None && prop < TweenProp::Getter; }
  bool IsRotation() const { return prop == TweenProp::Rotation || prop == TweenProp::LocalRotation; }
  TweenRecordCold& Cold() {
    if (!cold) cold = std::make_unique<TweenRecordCold>();
    return *cold;
  }
};

}  // namespace engine
