/*
 * Plays tweens out of a pool of records. Once per pass, Run walks `order`; each playing tween goes
 * through Advance, Start on its first step, Goto and ApplyAt to Evaluate, which writes the
 * property. A sequence is a record too: ApplyAt moves its children with BringChildren, which calls
 * Goto for them, so nesting recurses. Killing has two stages: MarkKilled flags the record and
 * bumps its generation at once, while Compact frees the slot after the pass, so code holding a
 * Record& can still read it after a callback. Tweens made during a pass wait in `created` until it
 * ends.
 */
#include "engine/Tween/TweenSystem.h"

// Sections:
//   [live systems]   serials checked by handles
//   [curves]         exact lerp and slerp, hops, punches, shakes
//   [pool]           records, creation, freeing
//   [frame]          Run, Advance, Start, Goto
//   [values]         reading and writing the properties
//   [sequences]      children on a timeline
//   [control]        kill, complete, rewind, by target and id

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/Assert.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace engine {

// ------------------------------------------------------------------------------------------ [live systems]

namespace {

// A handle carries the serial, not the pointer, so one that outlives its system finds nothing here
// instead of following a dangling pointer.
struct LiveSystem {
  TweenSystem* system;
  uint32_t serial;
};

// Never destroyed: handles held by statics may be checked during exit.
std::vector<LiveSystem>& LiveSystems() {
  static auto* systems = new std::vector<LiveSystem>;
  return *systems;
}
// Starts at 1 because Adopt reads serial 0 as an empty handle. Counting up, rather than using
// addresses, keeps a new system from answering to handles of an old one that sat in the same
// memory.
uint32_t gNextSerial = 1;

constexpr double kSnap = 1e-6;  // seconds: frame sums this close to a loop end or the end land on it

}  // namespace

TweenSystem::TweenSystem(World& w) : world(w), serial(gNextSerial++) { LiveSystems().push_back({this, serial}); }

TweenSystem::~TweenSystem() {
  auto& live = LiveSystems();
  std::erase_if(live, [this](const LiveSystem& l) { return l.system == this; });
}

TweenSystem& TweenSystem::Of(World& w) { return w.System<TweenSystem>(); }

// Returns null once the system with this serial is destroyed.
TweenSystem* TweenSystem::FromSerial(uint32_t serial) {
  for (const LiveSystem& l : LiveSystems())
    if (l.serial == serial) return l.system;
  return nullptr;
}

std::vector<uint32_t> TweenSystem::LiveSerials() {
  std::vector<uint32_t> out;
  for (const LiveSystem& l : LiveSystems()) out.push_back(l.serial);
  return out;
}

// A null transform, or one without a world, falls back to the current world, so Make still gets
// called and can report the bad transform itself.
TweenSystem& TweenSystem::ForTransform(Transform* transform) {
  World* w = transform && transform->gameObject ? transform->gameObject->world : nullptr;
  return Of(w ? *w : World::Current());
}

TweenSystem& TweenSystem::ForCurrentWorld() { return Of(World::Current()); }

// ------------------------------------------------------------------------------------------------ [curves]

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Exact at both ends: t = 0 gives a, t = 1 gives b.
inline Vector4 LerpExact(const Vector4& a, const Vector4& b, float t) {
  // The ends skip the arithmetic, so a finished tween holds its end value bit for bit. Other t may
  // lie outside the range: from 0 to 10, t = 1.1 gives 11.
  if (t == 0) return a;
  if (t == 1) return b;
  return a * (1 - t) + b * t;
}

// Shortest-way spherical interpolation, exact at both ends, extrapolating for t outside [0, 1] (Back and
// Elastic eases).
Quaternion SlerpExact(const Quaternion& a, Quaternion b, float t) {
  if (t == 0) return a;
  if (t == 1) return b;
  float d = glm::dot(a, b);
  // q and -q are the same rotation; flipping b when the dot product is negative picks the shorter
  // of the two arcs.
  if (d < 0) {
    b = -b;
    d = -d;
  }
  // Close to parallel, sin(angle) nears zero and the weights below would divide by it, so blend
  // linearly and normalize. The limit is an angle of about 1.8 degrees between the quaternions, a
  // turn of about 3.6. It also keeps a dot product rounded above 1 away from acos.
  if (d > 0.9995f) return glm::normalize(Quaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t,
                                                    a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
  const float angle = std::acos(d);
  const float s = std::sin(angle);
  const float wa = std::sin((1 - t) * angle) / s, wb = std::sin(t * angle) / s;
  return Quaternion(a.w * wa + b.w * wb, a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb);
}

// delta raised to a real power: the same turn, `times` times over.
Quaternion Power(Quaternion delta, float times) {
  // With w made non-negative, the turn is the one of at most 180 degrees.
  if (delta.w < 0) delta = -delta;
  const float w = std::clamp(delta.w, -1.0f, 1.0f);
  const float half = std::acos(w);
  const float s = std::sin(half);
  // Hardly any turn: the axis would come from a division by almost zero, and the power of no turn
  // is no turn.
  if (s < 1e-6f) return Quaternion(1, 0, 0, 0);
  const Vector3 axis = Vector3(delta.x, delta.y, delta.z) / s;
  // Works on the half angle: a 90 degree turn has half = 45, and times = 2.5 gives 112.5, a turn
  // of 225 degrees.
  const float h = half * times;
  const float sh = std::sin(h);
  return Quaternion(std::cos(h), axis.x * sh, axis.y * sh, axis.z * sh);
}

// Height of the hops of a jump at eased time e, as a fraction of the jump power.
float Hop(float e, int numJumps) {
  // With 2 jumps, e = 0.25 gives x = 0.5 and the full height 1, while e = 0.5 gives x = 1, u = 0:
  // back on the ground between hops. Using floor keeps u from going negative when an ease dips
  // below 0.
  const float x = e * static_cast<float>(numJumps);
  const float u = x - std::floor(x);
  return 4 * u * (1 - u);
}

// Punches and shakes pass through `segments + 1` points on even time steps: the rest value, the swings,
// and the rest value again; each step is a half-cosine from one point to the next.
int Segments(int vibrato, float duration) {
  // 10 swings per second over 0.5 seconds give 5 segments. The minimum of 2 leaves one point
  // between the two rests and keeps the divisor `segments - 1` above zero.
  return std::max(2, static_cast<int>(static_cast<float>(std::max(vibrato, 0)) * duration));
}

// The slope is zero at both ends, so neighbouring steps join without a kink.
float SmoothStep(float u) { return (1 - std::cos(kPi * u)) / 2; }

// Odd points swing along the punch and even ones against it, scaled by elasticity, while the
// amplitude falls evenly. With 5 segments and elasticity 0.5 the points are 0, 1, -0.375, 0.5,
// -0.125, 0.
float PunchPoint(int i, int segments, float elasticity) {
  if (i <= 0 || i >= segments) return 0;
  const float amp = static_cast<float>(segments - i) / static_cast<float>(segments - 1);
  return (i % 2 == 1) ? amp : -amp * elasticity;
}

float PunchCurve(float e, int vibrato, float elasticity, float duration) {
  // Eases that overshoot rest at zero outside the range; the negated comparison catches NaN as
  // well.
  if (!(e > 0) || e >= 1) return 0;
  const int segments = Segments(vibrato, duration);
  const float x = e * static_cast<float>(segments);
  const int k = static_cast<int>(x);
  const float a = PunchPoint(k, segments, elasticity), b = PunchPoint(k + 1, segments, elasticity);
  return a + (b - a) * SmoothStep(x - static_cast<float>(k));
}

// One SplitMix64 step: neighbouring inputs give unrelated outputs, so plain swing numbers can be
// hashed. It keeps no state, so a swing gets the same direction on each frame that evaluates it,
// and when played backwards.
uint64_t Mix(uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Maps the low 24 bits to 0..1 with both ends included; a float holds 24 bits exactly.
float Unit24(uint64_t bits) { return static_cast<float>(bits & 0xFFFFFF) / 16777215.0f; }

// Uniform over the sphere, since equal slices of z cover equal areas. It uses the low 48 bits of
// h, and the max keeps rounding from handing sqrt a negative number.
Vector3 RandomDirection(uint64_t h) {
  const float z = 2 * Unit24(h) - 1;
  const float phi = 2 * kPi * Unit24(h >> 24);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

// Direction of swing i of a shake: back and forth along one random axis, each swing turned away from it by
// up to `randomness` degrees; any direction from 180 degrees on.
Vector3 ShakeDirection(uint32_t seed, int i, float randomness) {
  // Seed in the upper half, swing number in the lower. The bare base equals swing 0, which
  // ShakeOffset never asks for, so the axis shares its hash with no swing in use.
  const uint64_t base = static_cast<uint64_t>(seed) << 32;
  const uint64_t h = Mix(base | static_cast<uint32_t>(i));
  if (randomness >= 180) return RandomDirection(h);
  Vector3 axis = RandomDirection(Mix(base));
  if (i % 2 == 0) axis = -axis;
  Vector3 side = glm::cross(axis, RandomDirection(h));
  // A random direction almost parallel to the axis gives no usable cross product. Fall back to x,
  // or to y when the axis itself lies near x.
  if (glm::dot(side, side) < 1e-8f) side = glm::cross(axis, std::abs(axis.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
  // Spread evenly over -randomness..randomness: at 90, a unit value of 0.75 turns the swing by 45
  // degrees.
  const float angle = randomness * (2 * Unit24(h >> 40) - 1);
  return math::AngleAxis(angle, glm::normalize(side)) * axis;
}

Vector3 ShakeOffset(const TweenRecord& r, float e) {
  if (!(e > 0) || e >= 1) return Vector3(0);
  const int segments = Segments(r.vibrato, r.duration);
  auto point = [&](int i) -> Vector3 {
    if (i <= 0 || i >= segments) return Vector3(0);
    // With 5 segments a fading shake has amplitudes 1, 0.75, 0.5, 0.25 at its swings; without
    // fading they all stay 1.
    const float amp = r.fadeOut ? static_cast<float>(segments - i) / static_cast<float>(segments - 1) : 1.0f;
    return ShakeDirection(r.seed, i, r.power) * amp;
  };
  const float x = e * static_cast<float>(segments);
  const int k = static_cast<int>(x);
  const Vector3 a = point(k), b = point(k + 1);
  // `to` holds the strength per axis, so a zero component keeps that axis still.
  return (a + (b - a) * SmoothStep(x - static_cast<float>(k))) * Vector3(r.to);
}

// Runs user code and turns an exception into a logged error. If one escaped through Run, `running`
// would stay set and later passes would return at once. The result tells whether f finished.
template <class F>
bool Guarded(const char* what, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Exception in tween ") + what + ": " + e.what());
  } catch (...) {
    Debug::LogError(std::string("Unknown exception in tween ") + what);
  }
  return false;
}

}  // namespace

// Takes a single bit, not a combination. The test on `callbacks` comes first, so a tween without
// that callback never touches its cold record.
void TweenSystem::Call(Record& r, uint8_t bit) {
  if (!(r.callbacks & bit) || !r.cold) return;
  TweenRecordCold& c = *r.cold;
  switch (bit) {
    case kTweenOnStart: Guarded("OnStart", c.onStart); break;
    case kTweenOnUpdate: Guarded("OnUpdate", c.onUpdate); break;
    case kTweenOnStepComplete: Guarded("OnStepComplete", c.onStepComplete); break;
    case kTweenOnComplete: Guarded("OnComplete", c.onComplete); break;
    case kTweenOnKill: Guarded("OnKill", c.onKill); break;
    default: break;
  }
}

// -------------------------------------------------------------------------------------------------- [pool]

TweenSystem::Record* TweenSystem::Find(const Tween& t) {
  // The chunk test must come before Rec, which indexes the pool. The generation test rejects
  // handles to a reused slot: a handle made at generation 1 stops matching when the kill moves the
  // record to 2, and the slot's next tween hands out 2.
  if (t.system != serial || t.slot / kChunk >= chunks.size()) return nullptr;
  Record& r = Rec(t.slot);
  return r.used && !r.killed && r.generation == t.generation ? &r : nullptr;
}

// Takes a slot from the free list, adding a chunk when it is empty, and resets the record. On a
// refused transform the returned handle is empty, so callers look the record up before filling it
// in.
Tween TweenSystem::Make(Prop prop, Shape shape, Transform* transform, float duration, const char* what) {
  const bool writesTransform = prop != Prop::None && prop < Prop::Getter;
  if (writesTransform && (!transform || !transform->IsAlive())) {
    Debug::LogError(std::string("Tween::") + what + ": no live transform given; no tween made");
    return {};
  }
  // The negated comparison also catches NaN. Infinity is refused because the loop arithmetic in
  // Goto needs a finite duration.
  if (!(duration >= 0) || !std::isfinite(duration)) {
    Debug::LogWarning(std::string("Tween::") + what + ": duration " + std::to_string(duration) +
                      " is not a positive number of seconds; using 0");
    duration = 0;
  }
  if (freeSlots.empty()) {
    const auto base = static_cast<uint32_t>(chunks.size() * kChunk);
    // Growing adds a chunk and leaves existing records where they are, so a Record& held further
    // up the stack survives a callback that makes tweens.
    chunks.push_back(std::make_unique<Record[]>(kChunk));
    // Pushed from last to first, so the slots are handed out in rising memory order.
    for (uint32_t i = kChunk; i-- > 0;) freeSlots.push_back(base + i);
  }
  const uint32_t slot = freeSlots.back();
  freeSlots.pop_back();
  Record& r = Rec(slot);
  OVITRON_ASSERT(!r.used);  // a free slot holds no tween
  // The generation must outlive the reset below: back at 1, it could match an old handle to this
  // slot.
  const uint32_t generation = r.generation;
  std::unique_ptr<TweenRecordCold> cold = std::move(r.cold);  // cleared when freed, kept with the slot
  r = Record{};
  r.generation = generation;
  r.cold = std::move(cold);
  r.used = true;
  r.prop = prop;
  r.shape = shape;
  r.duration = duration;
  // The transform doubles as the target, so calls by target find the tween and TargetsAlive has
  // one object to check.
  if (writesTransform) {
    r.transform = transform;
    r.writer = transform;
    r.target = transform;
    r.hasTarget = r.targetIsWriter = true;
  }
  (running ? created : order).push_back(slot);
  return Tween(serial, slot, generation);
}

Tween TweenSystem::MakeVector(Transform* transform, Prop prop, Shape shape, const Vector3& to, uint8_t mask,
                              float duration, const char* what) {
  Tween h = ForTransform(transform).Make(prop, shape, transform, duration, what);
  if (Record* r = h.Find()) {
    r->to = Vector4(to, 0);
    r->mask = mask;
    r->fullMask = 0x7;
  }
  return h;
}

Tween TweenSystem::MakeGetter(std::function<Vector4()> get, std::function<void(const Vector4&)> set,
                              const Vector4& to, uint8_t mask, uint8_t fullMask, float duration, const char* what) {
  // The setter is the only way such a tween can write, whereas a getter is optional: without one
  // it becomes a Value tween that begins at the record's `start`.
  if (!set) {
    Debug::LogError(std::string("Tween::") + what + ": no setter or update action given; no tween made");
    return {};
  }
  Tween h = ForCurrentWorld().Make(get ? Prop::Getter : Prop::Value, Shape::Lerp, nullptr, duration, what);
  if (Record* r = h.Find()) {
    r->Cold().get = std::move(get);
    r->Cold().set = std::move(set);
    r->to = to;
    r->mask = mask;
    r->fullMask = fullMask;
  }
  return h;
}

// Flags the tween and, for a sequence, everything below it; the slots stay in place until Compact.
// The early return keeps a generation from being bumped twice. No OnKill runs here: KillSlot calls
// it for the tween it was given.
void TweenSystem::MarkKilled(uint32_t slot) {
  Record& r = Rec(slot);
  if (r.killed) return;
  r.killed = true;
  r.playing = false;
  ++r.generation;
  needsCompact = true;
  if (r.shape == Shape::Sequence && r.cold)
    for (uint32_t child : r.cold->children) MarkKilled(child);
}

// Children go back to the pool through their sequence, since Compact has taken them out of
// `order`.
void TweenSystem::FreeSlot(uint32_t slot) {
  Record& r = Rec(slot);
  OVITRON_ASSERT(r.used && r.killed);  // killed first: its generation moved on, so old handles read none
  if (r.cold) {
    for (uint32_t child : r.cold->children) FreeSlot(child);
    // Drops the callbacks now, and with them whatever they captured, instead of when the slot is
    // next used.
    r.cold->Clear();
  }
  r.callbacks = 0;
  r.transform.Reset();
  r.target.Reset();
  r.used = false;
  freeSlots.push_back(slot);
}

// Closes the gaps in place and keeps the order, which decides who writes last. It must not run
// during a pass, because Run indexes the same list.
void TweenSystem::Compact() {
  size_t w = 0;
  for (uint32_t slot : order) {
    if (slot == kNone) continue;
    Record& r = Rec(slot);
    // Tested before `killed`: a killed child is freed by its sequence, and freeing it here too
    // would put its slot on the free list twice.
    if (r.parent != kNone) continue;  // run by its sequence now
    if (r.killed) {
      FreeSlot(slot);
      continue;
    }
    order[w++] = slot;
  }
  order.resize(w);
  needsCompact = false;
}

// Paused tweens and finished ones that are kept count too; a sequence counts as one.
int TweenSystem::ActiveCount() const {
  int n = 0;
  for (const auto* list : {&order, &created})
    for (uint32_t slot : *list)
      if (slot != kNone && !Rec(slot).killed && Rec(slot).parent == kNone) ++n;
  return n;
}

// ------------------------------------------------------------------------------------------------- [frame]

void TweenSystem::Run(FramePhase, float deltaTime) {
  // A callback that ends up here again would otherwise advance tweens twice in one frame and
  // compact the list being walked.
  if (running) return;
  running = true;
  const float realDelta = world.Clock().unscaledDeltaTime;
  // Indexing, not iterators: a tween whose delay ends moves to the back and is reached again this pass.
  constexpr size_t kAhead = 8;  // transforms are scattered in memory: ask for them a few tweens early
  for (size_t i = 0; i < order.size(); ++i) {
    if (i + kAhead < order.size() && order[i + kAhead] != kNone)
      __builtin_prefetch(Rec(order[i + kAhead]).writer, 1);
    const uint32_t slot = order[i];
    if (slot == kNone) continue;
    Record& r = Rec(slot);
    if (r.killed || r.parent != kNone) {
      needsCompact = true;
      continue;
    }
    // Paused tweens too: a tween rewound or paused when its target died would otherwise hold its record.
    if (!TargetsAlive(r)) {
      // A tween whose target died goes without OnKill.
      MarkKilled(slot);
      continue;
    }
    if (!r.playing) {
      // Paused between its move to the back and its turn there: drop the carry, or it would
      // replace a full frame's step after resuming.
      r.carrying = false;
      continue;
    }
    float step = r.unscaled ? realDelta : deltaTime;
    if (r.carrying) {
      step = r.carry;
      r.carrying = false;
    } else if (!r.delayDone) {
      // The overshoot is played in the same frame, so timing does not depend on frame length:
      // delay 0.5, waited 0.49, step 0.02 leaves a carry of 0.01.
      r.delayElapsed += step;
      if (r.delayElapsed < r.delay) continue;
      r.carry = r.delayElapsed - r.delay;
      r.delayElapsed = r.delay;
      r.delayDone = r.carrying = true;
      // Leaves a hole instead of erasing, so the positions still to be visited do not shift.
      order[i] = kNone;
      order.push_back(slot);  // started later than every running tween: applied after them
      needsCompact = true;
      continue;
    }
    Advance(slot, step);
  }
  running = false;
  // Tweens made during the pass take their first step in the next one.
  if (!created.empty()) {
    order.insert(order.end(), created.begin(), created.end());
    created.clear();
  }
  if (needsCompact) Compact();
}

// Infinity for endless loops lets callers clamp and compare without a special case.
double TweenSystem::FullDuration(const Record& r) {
  if (r.loops < 0) return HUGE_VAL;
  return static_cast<double>(r.duration) * r.loops;
}

// A tween that writes no transform and has no target counts as alive.
bool TweenSystem::TargetsAlive(const Record& r) const {
  if (r.WritesTransform() && !r.transform) return false;
  if (r.hasTarget && !r.targetIsWriter && !r.target) return false;
  return true;
}

void TweenSystem::Advance(uint32_t slot, float seconds) {
  Record& r = Rec(slot);
  // OnStart may pause the tween; then its first step does not move it.
  if (!r.started && (!Start(slot, true) || !r.playing)) return;
  Goto(slot, r.elapsed + seconds, true);
}

// Captures the start and end values at the first step rather than at creation, so a tween behind a
// delay or inside a sequence begins from what the property holds then.
bool TweenSystem::Start(uint32_t slot, bool notify) {
  Record& r = Rec(slot);
  if (!TargetsAlive(r)) {
    MarkKilled(slot);
    return false;
  }
  // RewindSlot leaves this set, so a replay uses the values captured here and OnStart does not run
  // again.
  r.started = true;
  r.elapsed = 0;
  r.invDuration = r.duration > 0 ? 1.0 / r.duration : 0.0;  // the duration is fixed from here on
  if (r.shape == Shape::Sequence) {
    r.Cold().seqTime = 0;
    r.Cold().seqLoop = 0;
  } else if (r.IsRotation()) {
    if (!r.fromSet) r.qStart = ReadRotation(r);
    const Vector3 given(r.to);
    if (r.quatEnd) {
      if (r.relative) r.qEnd = r.qStart * r.qEnd;
    } else if (r.rotateMode == RotateMode::Fast) {
      // Ends up as a quaternion, so the shortest way is taken: from 0 to 350 turns 10 degrees
      // back.
      r.qEnd = math::Euler(r.relative ? math::EulerAngles(r.qStart) + given : given);
    } else if (r.rotateMode == RotateMode::FastBeyond360) {
      // Kept as Euler angles, since a quaternion would lose whole turns: 720 spins twice.
      r.start = Vector4(math::EulerAngles(r.qStart), 0);
      r.end = r.relative ? r.start + r.to : r.to;
    }
    r.qLast = r.qStart;
  } else if (r.prop != Prop::None) {
    const Vector4 current = r.prop == Prop::Value ? r.start : ReadVector(r);
    // Components outside the mask get the same start and end and so do not move. Within it, start
    // 2 and `to` 3 end at 5 if relative, at 3 if not; punches and shakes end where they start.
    Vector4 s = current, e = current;
    for (int c = 0; c < 4; ++c) {
      if (!(r.mask & (1u << c))) continue;
      if (r.fromSet) s[c] = r.start[c];
      if (r.shape == Shape::Lerp || r.shape == Shape::Jump) e[c] = r.relative ? s[c] + r.to[c] : r.to[c];
      else e[c] = s[c];
    }
    r.start = s;
    r.end = e;
    // Baseline for additive writes: the first one adds only what the tween has moved since its
    // start.
    r.last = s;
  }
  // OnStart runs with the values captured but before the first write, and it may kill the tween.
  if (!notify || !(r.callbacks & kTweenOnStart)) return true;
  Call(r, kTweenOnStart);
  if (r.killed) return false;
  if (!TargetsAlive(r)) {  // OnStart destroyed it
    MarkKilled(slot);
    return false;
  }
  return true;
}

// Callers make sure the targets are alive: from there to the writes no callback runs, so the writes use
// the transform pointer without resolving its handle again.
void TweenSystem::Goto(uint32_t slot, double elapsed, bool callbacks) {
  // Takes an absolute time, not a step, so playing, completing and rewinding share this path. With
  // callbacks false the value moves silently.
  Record& r = Rec(slot);
  const double full = FullDuration(r);
  elapsed = std::clamp(elapsed, 0.0, full);
  const bool wasComplete = r.completed;
  const int64_t loopsBefore = r.loopsDone;

  int64_t loop = 0;
  // A zero duration skips the block below and lands on the end value at once.
  float t = 1;
  if (r.duration > 0 && elapsed < full) {
    // Duration 0.5, 3 loops, elapsed 1.2: x = 2.4, so loop 2 (the third) at t = 0.4.
    const double x = elapsed * r.invDuration;  // loops played so far; elapsed >= 0
    loop = static_cast<int64_t>(x);
    double into = x - static_cast<double>(loop);
    // Frame sums this close to the end of a loop land on it.
    const double near = kSnap * r.invDuration;
    if (into > 1 - near) {
      ++loop;
      into = 0;
    }
    // Also reached after snapping up. Setting elapsed to the exact boundary stops rounding errors
    // from building up over many loops; loop 0 is left out so that tiny first steps still count.
    if (into < near && loop > 0) {
      elapsed = static_cast<double>(loop) * r.duration;
      into = 0;
    }
    t = static_cast<float>(into);
  }
  // The second test catches a snap past the last loop: elapsed 1.4999999 of 1.5 gives loop 3 of 3
  // although elapsed is still below the full duration.
  const bool atEnd = elapsed >= full || (r.loops > 0 && loop >= r.loops);
  if (atEnd) {
    elapsed = full;
    // The end is the last loop at t = 1, not the next one at t = 0, which would jump back to the
    // start. With 3 loops that is loop 2, and loopsDone is 3.
    loop = std::max(r.loops, 1) - 1;
    t = 1;
  }
  r.elapsed = elapsed;
  r.loopsDone = atEnd ? std::max(r.loops, 1) : loop;
  ApplyAt(slot, loop, t, callbacks);
  // A setter or a child's callback may have killed the tween.
  if (r.killed) return;
  r.completed = atEnd;
  if (!callbacks) return;

  Call(r, kTweenOnUpdate);
  if (r.killed) return;
  if (r.callbacks & kTweenOnStepComplete) {
    // One call for each loop passed, so a long frame that crosses two loop ends calls twice.
    for (int64_t k = loopsBefore, n = r.loopsDone; k < n && !r.killed; ++k) Call(r, kTweenOnStepComplete);
    if (r.killed) return;
  }
  // Going to the end again does not repeat OnComplete.
  if (atEnd && !wasComplete) {
    Call(r, kTweenOnComplete);
    // A child stays alive after its end, since its sequence may take it back for another loop.
    if (r.killed || r.parent != kNone) return;
    // Killed after OnComplete, with OnKill; without autoKill it stops, keeps its value and can be
    // rewound.
    if (r.autoKill)
      KillSlot(slot, false, true);
    else
      r.playing = false;
  }
}

void TweenSystem::ApplyAt(uint32_t slot, int64_t loop, float t, bool callbacks) {
  Record& r = Rec(slot);
  // Flipped before easing, so the way back retraces the same curve: t = 0.25 in loop 1 reads the
  // curve at 0.75. Two yoyo loops therefore end at the start value.
  if (r.loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;
  const float e = Easing::Evaluate(r.ease, t, r.easeParam, r.easePeriod);
  if (r.shape != Shape::Sequence) {
    Evaluate(r, e, r.loopType == LoopType::Incremental ? loop : 0);
    return;
  }
  if (loop != r.Cold().seqLoop) {
    // Finish the loop the children are in; a restarting loop then takes them back to their starts.
    const bool wasBackwards = r.loopType == LoopType::Yoyo && (r.cold->seqLoop & 1);
    // An odd yoyo loop was heading for 0, the others for the full duration. Loops skipped whole by
    // a long jump are not played for the children.
    BringChildren(slot, wasBackwards ? 0.0 : static_cast<double>(r.duration), callbacks);
    if (r.killed) return;
    if (r.loopType != LoopType::Yoyo) RewindChildren(slot);
    r.cold->seqLoop = loop;
  }
  // The sequence's own ease bends the time its children see: e = 0.5 on a 4 second timeline puts
  // them at 2 seconds.
  BringChildren(slot, static_cast<double>(e) * r.duration, callbacks);
}

void TweenSystem::Evaluate(Record& r, float e, int64_t loop) {
  // Whole distances already covered by incremental loops: from 0 to 10 in loop 2 at e = 0.5 gives
  // 5 + 20 = 25. Other loop types pass 0.
  const auto times = static_cast<float>(loop);
  switch (r.shape) {
    case Shape::Lerp:
      if (r.prop == Prop::None) return;
      if (!r.IsRotation()) {
        Vector4 v = LerpExact(r.start, r.end, e);
        if (loop) v += (r.end - r.start) * times;
        WriteVector(r, v);
        return;
      }
      // Incremental loops repeat the whole turn from start to end: loop 2 at e = 0.5 applies it
      // 2.5 times.
      if (r.quatEnd || r.rotateMode == RotateMode::Fast) {
        WriteRotation(r, loop ? Power(r.qEnd * glm::inverse(r.qStart), times + e) * r.qStart
                              : SlerpExact(r.qStart, r.qEnd, e));
      } else if (r.rotateMode == RotateMode::FastBeyond360) {
        Vector4 euler = LerpExact(r.start, r.end, e);
        if (loop) euler += (r.end - r.start) * times;
        WriteRotation(r, e == 0 && !loop ? r.qStart : math::Euler(Vector3(euler)));
      } else {
        // The angles are scaled before they become a quaternion, so turns past 360 degrees are
        // kept. Multiplying on the left turns about the world axes, on the right about the
        // object's own.
        const Quaternion add = math::Euler(Vector3(r.to) * (e + times));
        WriteRotation(r, r.rotateMode == RotateMode::WorldAxisAdd ? add * r.qStart : r.qStart * add);
      }
      return;
    case Shape::Jump: {
      Vector4 v = LerpExact(r.start, r.end, e);
      if (loop) v += (r.end - r.start) * times;
      // The hop is zero at e = 1, so a jump lands exactly on its end.
      v.y += r.power * Hop(e, r.numJumps);
      WriteVector(r, v);
      return;
    }
    case Shape::Punch:
    case Shape::Shake: {
      // An offset from the start, zero at both ends, so the property returns to where it began.
      const Vector3 offset = r.shape == Shape::Punch
                                 ? Vector3(r.to) * PunchCurve(e, r.vibrato, r.power, r.duration)
                                 : ShakeOffset(r, e);
      if (r.IsRotation())
        WriteRotation(r, r.qStart * math::Euler(offset));
      else
        WriteVector(r, r.start + Vector4(offset, 0));
      return;
    }
    case Shape::Sequence:
      return;
  }
}

// ------------------------------------------------------------------------------------------------ [values]

Vector4 TweenSystem::ReadVector(Record& r) {
  // Used without a liveness check, so callers must have passed TargetsAlive first. It is null for
  // getter and value tweens, whose cases below do not touch it.
  Transform* t = r.writer;
  switch (r.prop) {
    case Prop::Position: return Vector4(t->position(), 0);
    case Prop::LocalPosition: return Vector4(t->localPosition(), 0);
    case Prop::LocalScale: return Vector4(t->localScale(), 0);
    case Prop::Getter: {
      // If the getter throws, the tween's last own value stands in.
      Vector4 v = r.last;
      if (r.cold && r.cold->get) Guarded("getter", [&] { v = r.cold->get(); });
      return v;
    }
    default: return r.last;
  }
}

void TweenSystem::WriteVector(Record& r, Vector4 v) {
  // Components outside the mask are written back as they are now, so two tweens can drive
  // different axes of one property.
  const bool partial = r.mask != r.fullMask;
  if (r.additive || partial) {
    const Vector4 current = ReadVector(r);
    if (r.additive) {
      bool untouched = true;  // nothing else moved the property since this tween's last write
      for (int c = 0; c < 4; ++c)
        if ((r.mask & (1u << c)) && current[c] != r.last[c]) untouched = false;
      const Vector4 own = v;
      // Adds only the tween's own change: last 2, now 3, property at 10 writes 11. If nobody else
      // moved it, the own value is written as is, so rounding does not pile up.
      if (!untouched) v = current + (own - r.last);
      r.last = own;
    }
    for (int c = 0; c < 4; ++c)
      if (!(r.mask & (1u << c))) v[c] = current[c];
  }
  Transform* t = r.writer;
  switch (r.prop) {
    case Prop::Position: t->SetPosition(Vector3(v)); break;
    case Prop::LocalPosition: t->SetLocalPosition(Vector3(v)); break;
    case Prop::LocalScale: t->SetLocalScale(Vector3(v)); break;
    case Prop::Getter:
    case Prop::Value:
      if (r.cold && r.cold->set) Guarded("setter", [&] { r.cold->set(v); });
      break;
    default: break;
  }
}

Quaternion TweenSystem::ReadRotation(Record& r) {
  Transform* t = r.writer;
  return r.prop == Prop::Rotation ? t->rotation() : t->localRotation();
}

void TweenSystem::WriteRotation(Record& r, const Quaternion& q) {
  Quaternion out = q;
  if (r.additive) {
    const Quaternion current = ReadRotation(r);
    // The same scheme for rotations: the turn since the last write goes on top of whatever the
    // rotation is now.
    if (current != r.qLast) out = q * glm::inverse(r.qLast) * current;
    r.qLast = q;
  }
  Transform* t = r.writer;
  if (r.prop == Prop::Rotation)
    t->SetRotation(out);
  else
    t->SetLocalRotation(out);
}

// Writes the start value straight away. Additive is off for the write, so the value is set
// outright rather than as a difference from the last one.
void TweenSystem::ApplyFrom(uint32_t slot) {
  Record& r = Rec(slot);
  if (!TargetsAlive(r)) return;
  if (r.IsRotation()) {
    const bool additive = r.additive;
    r.additive = false;
    WriteRotation(r, r.qStart);
    r.additive = additive;
  } else if (r.prop != Prop::None && r.prop != Prop::Value) {
    Vector4 v = ReadVector(r);
    for (int c = 0; c < 4; ++c)
      if (r.mask & (1u << c)) v[c] = r.start[c];
    const uint8_t mask = r.mask;
    const bool additive = r.additive;
    // v already holds the current values outside the mask, so the full mask saves WriteVector a
    // second read, which for a getter would be another call.
    r.mask = r.fullMask;
    r.additive = false;
    WriteVector(r, v);
    r.mask = mask;
    r.additive = additive;
  }
}

// --------------------------------------------------------------------------------------------- [sequences]

bool TweenSystem::Adopt(uint32_t seq, const Tween& child, float place, const char* what) {
  Record& s = Rec(seq);
  const std::string where = std::string("Sequence::") + what + ": ";
  // Children must be in place before the start, because that fixes invDuration from the timeline
  // length.
  if (s.started) {
    Debug::LogError(where + "the sequence already started; nothing added");
    return false;
  }
  if (child.system != serial) {
    Debug::LogError(where + (child.system ? "the tween belongs to another world" : "empty tween handle") +
                    "; nothing added");
    return false;
  }
  Record* c = Find(child);
  if (!c) {
    Debug::LogWarning(where + "the tween is no longer alive; nothing added");
    return false;
  }
  if (c == &s || c->parent != kNone || c->started) {
    Debug::LogError(where + (c == &s ? "a sequence cannot hold itself"
                                     : c->parent != kNone ? "the tween is already in a sequence"
                                                          : "the tween already started") +
                    "; nothing added");
    return false;
  }
  // An endless child would make the sequence's timeline infinite.
  if (c->loops < 0) {
    Debug::LogWarning(where + "endless loops inside a sequence play once");
    c->loops = 1;
  }
  // Negative places and NaN go to the beginning.
  if (!(place >= 0)) place = 0;
  c->parent = seq;
  // The delay becomes part of the place and is then cleared, so it is not waited for twice: place
  // 2 with delay 0.5 starts at 2.5. lastPlace stays 2, leaving the delay out for a tween that
  // joins this one.
  c->seqStart = place + (c->delayDone ? 0.0f : c->delay);
  c->delay = c->delayElapsed = 0;
  c->delayDone = true;
  c->playing = true;
  s.Cold().children.push_back(child.slot);
  s.cold->lastPlace = place;
  // A child at 2.5 with two loops of 1 second stretches the timeline to at least 4.5.
  s.duration = std::max(s.duration, static_cast<float>(c->seqStart + FullDuration(*c)));
  // The child is still listed on its own; Compact takes it out.
  needsCompact = true;
  return true;
}

// Moves the children from seqTime to `timeline`. Forwards they go in the order added; backwards in
// reverse and without callbacks, so children writing the same property are undone last one first.
void TweenSystem::BringChildren(uint32_t slot, double timeline, bool callbacks) {
  Record& s = Rec(slot);
  TweenRecordCold& cold = s.Cold();
  const double before = cold.seqTime;
  cold.seqTime = timeline;
  const std::vector<uint32_t>& children = cold.children;
  const size_t n = children.size();
  if (timeline >= before) {
    for (size_t i = 0; i < n && !s.killed; ++i) {
      const uint32_t child = children[i];
      Record& c = Rec(child);
      if (c.killed || timeline < c.seqStart) continue;
      if (!TargetsAlive(c)) {
        MarkKilled(child);
        continue;
      }
      const double full = FullDuration(c);
      // Already past its end: writing again would overwrite what a later child has done to the
      // same property.
      if (c.completed && timeline >= c.seqStart + full) continue;
      // Started only when the timeline reaches it, so it picks up the values earlier children
      // left.
      if (!c.started && !Start(child, callbacks)) continue;
      // Capped at the end, so a child jumped over in one frame still lands there: timeline 3,
      // start 2, length 0.5 goes to 0.5.
      Goto(child, std::min(timeline - c.seqStart, full), callbacks);
    }
  } else {
    for (size_t i = n; i-- > 0 && !s.killed;) {
      const uint32_t child = children[i];
      Record& c = Rec(child);
      // A child that never started has nothing to undo.
      if (c.killed || !c.started) continue;
      if (!TargetsAlive(c)) {
        MarkKilled(child);
        continue;
      }
      const double full = FullDuration(c);
      const double local = std::clamp(timeline - c.seqStart, 0.0, full);
      if (local != c.elapsed || c.completed) Goto(child, local, false);
      // Played forwards again (yoyo), a callback or tween left behind the timeline runs again.
      c.completed = full > 0 ? local >= full : timeline > c.seqStart;
    }
  }
}

// Last child first, so a property shared by several ends at the earliest one's start. Clearing
// `completed` lets them play again, and seqTime 0 makes the next BringChildren go forwards.
void TweenSystem::RewindChildren(uint32_t slot) {
  TweenRecordCold& cold = Rec(slot).Cold();
  for (size_t i = cold.children.size(); i-- > 0;) {
    const uint32_t child = cold.children[i];
    Record& c = Rec(child);
    if (c.killed || !c.started) continue;
    if (!TargetsAlive(c)) {
      MarkKilled(child);
      continue;
    }
    Goto(child, 0, false);
    c.completed = false;
  }
  cold.seqTime = 0;
}

// ----------------------------------------------------------------------------------------------- [control]

void TweenSystem::KillSlot(uint32_t slot, bool complete, bool notify) {
  Record& r = Rec(slot);
  if (!r.used || r.killed) return;
  if (complete) CompleteSlot(slot);
  // Completing may have killed it already through autoKill, with OnKill called there; going on
  // would call it twice.
  if (r.killed) return;
  MarkKilled(slot);
  // Handles already read as gone inside OnKill, but the record still holds its callbacks until
  // Compact.
  if (notify) Call(r, kTweenOnKill);
}

void TweenSystem::CompleteSlot(uint32_t slot) {
  Record& r = Rec(slot);
  // Endless tweens have no end to go to, so nothing happens to them here.
  if (!r.used || r.killed || r.loops < 0 || r.completed) return;
  if (!TargetsAlive(r)) {
    MarkKilled(slot);
    return;
  }
  r.delayDone = true;
  r.carrying = false;
  // A tween still waiting must start first, to capture the values it ends at.
  if (!r.started && !Start(slot, true)) return;
  Goto(slot, FullDuration(r), true);
}

void TweenSystem::RewindSlot(uint32_t slot, bool includeDelay) {
  Record& r = Rec(slot);
  if (!r.used || r.killed) return;
  if (!TargetsAlive(r)) {
    MarkKilled(slot);
    return;
  }
  // Already at its start (rewound before): nothing is written, so a tween left behind by an earlier rewind
  // does not pull the property back to an old start.
  if (r.started && (r.elapsed > 0 || r.completed)) Goto(slot, 0, false);
  if (r.killed) return;
  r.completed = false;
  // Left paused at its start; resuming is up to the caller.
  r.playing = false;
  r.carrying = false;
  if (includeDelay && r.delay > 0) {
    r.delayDone = false;
    r.delayElapsed = 0;
  }
}

// A sequence matches through a live child at any depth, so a call by target acts on the whole
// sequence.
bool TweenSystem::Matches(const Record& r, Object* target) const {
  if (r.hasTarget && r.target.Get() == target) return true;
  if (r.shape == Shape::Sequence && r.cold)
    for (uint32_t child : r.cold->children)
      if (!Rec(child).killed && Matches(Rec(child), target)) return true;
  return false;
}

template <class Pred, class Op>
int TweenSystem::ForEachTop(Pred&& pred, Op&& op, bool reverse) {
  // A snapshot: the operations run callbacks, which may make or kill tweens.
  std::vector<Tween> hits;
  for (const auto* list : {&order, &created})
    for (uint32_t slot : *list) {
      if (slot == kNone) continue;
      const Record& r = Rec(slot);
      if (r.used && !r.killed && r.parent == kNone && pred(r)) hits.push_back(Tween(serial, slot, r.generation));
    }
  // Newest first for rewinds, so a property moved by several tweens ends at the oldest one's
  // start.
  if (reverse) std::reverse(hits.begin(), hits.end());
  int n = 0;
  // Looked up again by handle, since an earlier operation's callbacks may have killed it; only
  // those still alive are counted.
  for (const Tween& t : hits)
    if (Find(t)) {
      op(t.slot);
      ++n;
    }
  return n;
}

int TweenSystem::Kill(Object* target, bool complete) {
  if (!target) return 0;
  return ForEachTop([&](const Record& r) { return Matches(r, target); },
                    [&](uint32_t slot) { KillSlot(slot, complete, true); }, false);
}

int TweenSystem::KillById(TweenId id, bool complete) {
  // Tweens given no id carry a default one, so an unset id must not reach the comparison.
  if (!id.IsSet()) return 0;
  return ForEachTop([&](const Record& r) { return r.id == id; },
                    [&](uint32_t slot) { KillSlot(slot, complete, true); }, false);
}

int TweenSystem::KillAll(bool complete) {
  return ForEachTop([](const Record&) { return true; }, [&](uint32_t slot) { KillSlot(slot, complete, true); },
                    false);
}

int TweenSystem::Complete(Object* target) {
  if (!target) return 0;
  // Endless tweens are left out here, so the count covers only tweens that can be completed.
  return ForEachTop([&](const Record& r) { return Matches(r, target) && r.loops >= 0; },
                    [&](uint32_t slot) { CompleteSlot(slot); }, false);
}

int TweenSystem::CompleteById(TweenId id) {
  if (!id.IsSet()) return 0;
  return ForEachTop([&](const Record& r) { return r.id == id && r.loops >= 0; },
                    [&](uint32_t slot) { CompleteSlot(slot); }, false);
}

int TweenSystem::Rewind(Object* target, bool includeDelay) {
  if (!target) return 0;
  return ForEachTop([&](const Record& r) { return Matches(r, target); },
                    [&](uint32_t slot) { RewindSlot(slot, includeDelay); }, true);
}

int TweenSystem::RewindById(TweenId id, bool includeDelay) {
  if (!id.IsSet()) return 0;
  return ForEachTop([&](const Record& r) { return r.id == id; },
                    [&](uint32_t slot) { RewindSlot(slot, includeDelay); }, true);
}

bool TweenSystem::IsTweening(Object* target) const {
  if (!target) return false;
  for (const auto* list : {&order, &created})
    for (uint32_t slot : *list) {
      if (slot == kNone) continue;
      const Record& r = Rec(slot);
      // A tween still in its delay counts; a paused one does not.
      if (r.used && !r.killed && r.parent == kNone && r.playing && !r.completed && Matches(r, target)) return true;
    }
  return false;
}

}  // namespace engine
