/*
 * Builds tweens and turns calls on their handles into changes of the records that the tween
 * systems keep. The static makers reduce each kind of tween to a property or a getter and setter,
 * a shape, an end value and a component mask, then fill in shape-specific fields on the new
 * record. Options and controls look the record up again on each call, so a stale or empty handle
 * falls through without effect. Options that affect the start are refused once a tween has started
 * or has a parent sequence. Calls by target or id go to every live system, and their counts are
 * added up.
 */
#include "engine/Tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Scene/Material.h"
#include "engine/Transform.h"
#include "engine/Tween/TweenSystem.h"

namespace engine {

// The record behind a handle, for the helpers of this file.
struct TweenAccess {
  // Find, Resolve and slot are protected in Tween; this struct is its friend, so the free helpers
  // below reach them through it.
  static TweenRecord* Find(const Tween& t) { return t.Find(); }
  template <class... A>
  static Tween MakeVector(A&&... args) { return TweenSystem::MakeVector(std::forward<A>(args)...); }
  template <class... A>
  static Tween MakeGetter(A&&... args) { return TweenSystem::MakeGetter(std::forward<A>(args)...); }
  // Needs a live handle, because the result of Resolve is used unchecked. SetFrom meets this by
  // finding the record first.
  static void ApplyFrom(const Tween& t) { t.Resolve()->ApplyFrom(t.slot); }
  // Runs op on every live tween system and adds up its answers.
  template <class Op>
  static int OverSystems(Op&& op) {
    int n = 0;
    // Systems are listed by serial and looked up one at a time, so one that no longer resolves
    // when its turn comes is skipped.
    for (uint32_t serial : TweenSystem::LiveSerials())
      if (TweenSystem* s = TweenSystem::FromSerial(serial)) n += op(*s);
    return n;
  }
};

namespace {

using Prop = TweenProp;
using Shape = TweenShape;

// One bit per Vector4 component the tween writes: kXYZ is 1 + 2 + 4 = 7, and kRGBA adds the 8 of w
// to make 15. Colours travel as r, g, b, a in x, y, z, w, so alpha is the w bit.
constexpr uint8_t kX = 1, kY = 2, kZ = 4, kXYZ = 7, kAlpha = 8, kRGBA = 15;

Vector4 FromColor(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

// Options that change the start or the timing are set while the tween waits for its start only.
bool Settable(const TweenRecord& r, const char* what) {
  // Both conditions must hold. When a tween has started and also has a parent, the warning names
  // the sequence.
  if (!r.started && r.parent == TweenRecord::kNone) return true;
  Debug::LogWarning(std::string("Tween::") + what + ": the tween " +
                    (r.parent != TweenRecord::kNone ? "is inside a sequence" : "already started") + "; ignored");
  return false;
}

// The strength goes in as the end value, and the shape decides how it is read. When MakeVector
// yields no live tween, the settings are skipped and the empty handle is returned.
Tween Shake(Transform* transform, Prop prop, float duration, const Vector3& strength, int vibrato, float randomness,
            bool fadeOut, const char* what) {
  Tween h = TweenAccess::MakeVector(transform, prop, Shape::Shake, strength, kXYZ, duration, what);
  if (TweenRecord* r = TweenAccess::Find(h)) {
    r->vibrato = vibrato;
    // The meaning of power depends on the shape: degrees of randomness here, elasticity for a
    // punch, height for a jump. A randomness of 270 is stored as 180.
    r->power = std::clamp(randomness, 0.0f, 180.0f);
    r->fadeOut = fadeOut;
    // Drawn only once a record exists, so a shake that could not be made does not advance the
    // random sequence.
    r->seed = Random::NextUInt();
  }
  return h;
}

Tween Punch(Transform* transform, Prop prop, const Vector3& punch, float duration, int vibrato, float elasticity,
            const char* what) {
  Tween h = TweenAccess::MakeVector(transform, prop, Shape::Punch, punch, kXYZ, duration, what);
  if (TweenRecord* r = TweenAccess::Find(h)) {
    r->vibrato = vibrato;
    // Elasticity is a fraction, so 1.5 is stored as 1 and a negative value as 0.
    r->power = std::clamp(elasticity, 0.0f, 1.0f);
  }
  return h;
}

Tween JumpTween(Transform* transform, Prop prop, const Vector3& to, float jumpPower, int numJumps, float duration,
                const char* what) {
  Tween h = TweenAccess::MakeVector(transform, prop, Shape::Jump, to, kXYZ, duration, what);
  if (TweenRecord* r = TweenAccess::Find(h)) {
    r->power = jumpPower;
    // Zero or negative counts become one hop, so the jump shape has at least one hop to divide its
    // time by.
    r->numJumps = std::max(1, numJumps);
  }
  return h;
}

// Serves both kinds of end rotation. Euler angles stay in the vector end value, where mode applies
// to them; when a quaternion is given, euler is a mere placeholder and quatEnd marks qEnd as the
// end to use.
Tween RotateTween(Transform* transform, Prop prop, const Vector3& euler, const Quaternion* to, float duration,
                  RotateMode mode, const char* what) {
  Tween h = TweenAccess::MakeVector(transform, prop, Shape::Lerp, euler, kXYZ, duration, what);
  if (TweenRecord* r = TweenAccess::Find(h)) {
    r->rotateMode = mode;
    if (to) {
      r->quatEnd = true;
      // Callers may pass a quaternion of any non-zero length; interpolation between rotations
      // needs unit length.
      r->qEnd = glm::normalize(*to);
    }
  }
  return h;
}

}  // namespace

// ------------------------------------------------------------------------------------------------ handles

TweenSystem* Tween::Resolve() const {
  // Serial 0 means an empty handle. The handle holds a serial and not a pointer, so a tween that
  // outlives its system resolves to nullptr. The system is returned only if it still has this
  // tween, which lets callers use Find() without a check right after.
  TweenSystem* s = system ? TweenSystem::FromSerial(system) : nullptr;
  return s && s->Find(*this) ? s : nullptr;
}

TweenRecord* Tween::Find() const {
  TweenSystem* s = system ? TweenSystem::FromSerial(system) : nullptr;
  return s ? s->Find(*this) : nullptr;
}

// -------------------------------------------------------------------------------------- transform tweens

Tween Tween::Move(Transform* t, const Vector3& to, float d) {
  // World position on all three axes; the single-axis makers below differ in their mask.
  return TweenSystem::MakeVector(t, Prop::Position, Shape::Lerp, to, kXYZ, d, "Move");
}
Tween Tween::MoveLocal(Transform* t, const Vector3& to, float d) {
  return TweenSystem::MakeVector(t, Prop::LocalPosition, Shape::Lerp, to, kXYZ, d, "MoveLocal");
}
Tween Tween::MoveX(Transform* t, float to, float d) {
  // The zeros for y and z are placeholders: the mask kX keeps them from being written. MoveX and
  // MoveY can therefore run on one transform together.
  return TweenSystem::MakeVector(t, Prop::Position, Shape::Lerp, Vector3(to, 0, 0), kX, d, "MoveX");
}
Tween Tween::MoveY(Transform* t, float to, float d) {
  return TweenSystem::MakeVector(t, Prop::Position, Shape::Lerp, Vector3(0, to, 0), kY, d, "MoveY");
}
Tween Tween::MoveZ(Transform* t, float to, float d) {
  return TweenSystem::MakeVector(t, Prop::Position, Shape::Lerp, Vector3(0, 0, to), kZ, d, "MoveZ");
}
Tween Tween::MoveLocalX(Transform* t, float to, float d) {
  return TweenSystem::MakeVector(t, Prop::LocalPosition, Shape::Lerp, Vector3(to, 0, 0), kX, d, "MoveLocalX");
}
Tween Tween::MoveLocalY(Transform* t, float to, float d) {
  return TweenSystem::MakeVector(t, Prop::LocalPosition, Shape::Lerp, Vector3(0, to, 0), kY, d, "MoveLocalY");
}
Tween Tween::MoveLocalZ(Transform* t, float to, float d) {
  return TweenSystem::MakeVector(t, Prop::LocalPosition, Shape::Lerp, Vector3(0, 0, to), kZ, d, "MoveLocalZ");
}

Tween Tween::Jump(Transform* t, const Vector3& to, float jumpPower, int numJumps, float d) {
  return JumpTween(t, Prop::Position, to, jumpPower, numJumps, d, "Jump");
}
Tween Tween::LocalJump(Transform* t, const Vector3& to, float jumpPower, int numJumps, float d) {
  return JumpTween(t, Prop::LocalPosition, to, jumpPower, numJumps, d, "LocalJump");
}

Tween Tween::Rotate(Transform* t, const Vector3& euler, float d, RotateMode mode) {
  return RotateTween(t, Prop::Rotation, euler, nullptr, d, mode, "Rotate");
}
Tween Tween::LocalRotate(Transform* t, const Vector3& euler, float d, RotateMode mode) {
  return RotateTween(t, Prop::LocalRotation, euler, nullptr, d, mode, "LocalRotate");
}
Tween Tween::RotateQuaternion(Transform* t, const Quaternion& to, float d) {
  // The zero vector is unused, since the quaternion supplies the end. Fast is passed only to fill
  // the mode parameter.
  return RotateTween(t, Prop::Rotation, Vector3(0), &to, d, RotateMode::Fast, "RotateQuaternion");
}
Tween Tween::LocalRotateQuaternion(Transform* t, const Quaternion& to, float d) {
  return RotateTween(t, Prop::LocalRotation, Vector3(0), &to, d, RotateMode::Fast, "LocalRotateQuaternion");
}

// Works out a fixed end rotation now and hands it to a quaternion tween. The start is still read
// when the tween starts, so a transform that turns in between ends at the same rotation.
Tween Tween::LookAt(Transform* t, const Vector3& point, float d, bool verticalAxisOnly) {
  // Identity is used only for a null transform, which is passed on so that MakeVector deals with
  // it as for the other makers.
  Quaternion end(1, 0, 0, 0);
  if (t) {
    const Quaternion now = t->rotation();
    // Stays the end when there is no usable direction, which makes the tween turn nothing.
    end = now;
    Vector3 toPoint = point - t->position();
    if (verticalAxisOnly) {
      // Dropping the height of both vectors leaves their headings, so the angle between them is a
      // pure yaw.
      toPoint.y = 0;
      Vector3 forward = t->forward();
      forward.y = 0;
      // Compares squared lengths: 1e-12 is a distance of 1e-6. Anything shorter cannot be
      // normalized reliably.
      if (glm::dot(toPoint, toPoint) > 1e-12f) {
        if (glm::dot(forward, forward) > 1e-12f) {
          // For a forward of (0, 0, 1) and a point toward +X, b is (1, 0, 0): atan2(1 * 1 - 0 * 0,
          // 0) gives a yaw of 90 degrees. Using atan2 keeps the sign and covers the full half turn
          // either way, which acos of the dot product would not.
          const Vector3 a = glm::normalize(forward), b = glm::normalize(toPoint);
          // Signed angle about +Y in this left-handed frame: positive turns +Z toward +X.
          const float yaw = std::atan2(a.z * b.x - a.x * b.z, glm::dot(a, b)) * math::kRad2Deg;
          // The yaw is multiplied on the left so that it turns about the world's up and carries
          // the present tilt along. On the right it would turn about the transform's own up.
          end = math::AngleAxis(yaw, math::Up()) * now;
        } else {
          // A forward pointing straight up or down has no heading to measure a yaw from, so the
          // end is built from the flattened direction alone.
          end = math::LookRotation(toPoint);
        }
      }
    } else if (glm::dot(toPoint, toPoint) > 1e-12f) {
      end = math::LookRotation(toPoint);
    }
  }
  return RotateTween(t, Prop::Rotation, Vector3(0), &end, d, RotateMode::Fast, "LookAt");
}

Tween Tween::Scale(Transform* t, const Vector3& to, float d) {
  return TweenSystem::MakeVector(t, Prop::LocalScale, Shape::Lerp, to, kXYZ, d, "Scale");
}
Tween Tween::Scale(Transform* t, float to, float d) { return Scale(t, Vector3(to), d); }
Tween Tween::ScaleFrom(Transform* t, const Vector3& from, float d) {
  // The present scale is read as the end before From overwrites it, so this order matters. At
  // scale 1, a call with from 0 stores 1 as the end and then sets the scale to 0 at once. If
  // another tween is halfway through scaling, the halfway value becomes the end.
  return TweenSystem::MakeVector(t, Prop::LocalScale, Shape::Lerp, t ? t->localScale() : Vector3(1), kXYZ, d,
                                 "ScaleFrom")
      .From(from);
}

Tween Tween::PunchPosition(Transform* t, const Vector3& punch, float d, int vibrato, float elasticity) {
  return Punch(t, Prop::LocalPosition, punch, d, vibrato, elasticity, "PunchPosition");
}
Tween Tween::PunchRotation(Transform* t, const Vector3& punch, float d, int vibrato, float elasticity) {
  return Punch(t, Prop::LocalRotation, punch, d, vibrato, elasticity, "PunchRotation");
}
Tween Tween::PunchScale(Transform* t, const Vector3& punch, float d, int vibrato, float elasticity) {
  return Punch(t, Prop::LocalScale, punch, d, vibrato, elasticity, "PunchScale");
}

Tween Tween::ShakePosition(Transform* t, float d, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, Prop::LocalPosition, d, strength, vibrato, randomness, fadeOut, "ShakePosition");
}
Tween Tween::ShakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  // One strength is spread over all three axes.
  return ShakePosition(t, d, Vector3(strength), vibrato, randomness, fadeOut);
}
Tween Tween::ShakeRotation(Transform* t, float d, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, Prop::LocalRotation, d, strength, vibrato, randomness, fadeOut, "ShakeRotation");
}
Tween Tween::ShakeRotation(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeRotation(t, d, Vector3(strength), vibrato, randomness, fadeOut);
}
Tween Tween::ShakeScale(Transform* t, float d, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, Prop::LocalScale, d, strength, vibrato, randomness, fadeOut, "ShakeScale");
}
Tween Tween::ShakeScale(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeScale(t, d, Vector3(strength), vibrato, randomness, fadeOut);
}

// ------------------------------------------------------------------------------------------ value tweens

namespace {
// Calling an empty std::function throws, so both are tested before they are wrapped; the wrapping
// lambdas would never look empty. With both absent, the message names the getter.
bool GetterAndSetter(bool getter, bool setter, const char* what) {
  if (getter && setter) return true;
  Debug::LogError(std::string("Tween::") + what + (getter ? ": no setter" : ": no getter") + " given; no tween made");
  return false;
}
}  // namespace

// Wraps the typed functions so that the system deals in Vector4 alone; a float travels in x. The
// first mask names the components the tween changes, the second those the value has, and here they
// are the same.
Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float d) {
  if (!GetterAndSetter(bool(getter), bool(setter), "To")) return {};
  return TweenSystem::MakeGetter([g = std::move(getter)] { return Vector4(g(), 0, 0, 0); },
                                 [s = std::move(setter)](const Vector4& v) { s(v.x); }, Vector4(to, 0, 0, 0), kX, kX,
                                 d, "To");
}

Tween Tween::To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& to,
                float d) {
  if (!GetterAndSetter(bool(getter), bool(setter), "To")) return {};
  return TweenSystem::MakeGetter([g = std::move(getter)] { return Vector4(g(), 0); },
                                 [s = std::move(setter)](const Vector4& v) { s(Vector3(v)); }, Vector4(to, 0), kXYZ,
                                 kXYZ, d, "To");
}

Tween Tween::To(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& to, float d) {
  if (!GetterAndSetter(bool(getter), bool(setter), "To")) return {};
  return TweenSystem::MakeGetter([g = std::move(getter)] { return FromColor(g()); },
                                 [s = std::move(setter)](const Vector4& v) { s(ToColor(v)); }, FromColor(to), kRGBA,
                                 kRGBA, d, "To");
}

// Only alpha is tweened, but the full mask is kRGBA because the setter takes a whole colour. The
// zeros for red, green and blue in the end value are not used.
Tween Tween::Fade(std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha, float d) {
  if (!GetterAndSetter(bool(getter), bool(setter), "Fade")) return {};
  return TweenSystem::MakeGetter([g = std::move(getter)] { return FromColor(g()); },
                                 [s = std::move(setter)](const Vector4& v) { s(ToColor(v)); }, Vector4(0, 0, 0, alpha),
                                 kAlpha, kRGBA, d, "Fade");
}

namespace {
// Must pass before the lambdas of the callers are made, since they dereference the material
// without a check.
bool HasMaterial(const Material* m, const char* what) {
  if (m) return true;
  Debug::LogError(std::string("Tween::") + what + ": no material given; no tween made");
  return false;
}
}  // namespace

Tween Tween::MaterialColor(Material* m, const Color& to, float d) {
  if (!HasMaterial(m, "MaterialColor")) return {};
  // The lambdas hold a raw pointer. SetTarget is what ties the tween's life to the material, so it
  // must stay with them.
  return To([m] { return m->color; }, [m](const Color& c) { m->color = c; }, to, d).SetTarget(m);
}

Tween Tween::MaterialFade(Material* m, float alpha, float d) {
  if (!HasMaterial(m, "MaterialFade")) return {};
  return Fade([m] { return m->color; }, [m](const Color& c) { m->color = c; }, alpha, d).SetTarget(m);
}

namespace {
// There is no getter to read a start from, so the start is stored here and fromSet marks it as
// given. The mask serves as both masks, because every component of the value is tweened.
Tween ValueTween(const Vector4& from, const Vector4& to, uint8_t mask, float d,
                 std::function<void(const Vector4&)> set) {
  Tween h = TweenAccess::MakeGetter(nullptr, std::move(set), to, mask, mask, d, "Value");
  if (TweenRecord* r = TweenAccess::Find(h)) {
    r->start = from;
    r->fromSet = true;
  }
  return h;
}
}  // namespace

Tween Tween::Value(float from, float to, float d, std::function<void(float)> onUpdate) {
  // An empty onUpdate is passed on as an empty setter. Wrapped in a lambda it would look valid and
  // throw on the first update.
  if (!onUpdate) return ValueTween({}, {}, kX, d, nullptr);
  return ValueTween(Vector4(from, 0, 0, 0), Vector4(to, 0, 0, 0), kX, d,
                    [f = std::move(onUpdate)](const Vector4& v) { f(v.x); });
}

Tween Tween::Value(const Vector3& from, const Vector3& to, float d, std::function<void(const Vector3&)> onUpdate) {
  if (!onUpdate) return ValueTween({}, {}, kXYZ, d, nullptr);
  return ValueTween(Vector4(from, 0), Vector4(to, 0), kXYZ, d,
                    [f = std::move(onUpdate)](const Vector4& v) { f(Vector3(v)); });
}

Tween Tween::Value(const Color& from, const Color& to, float d, std::function<void(const Color&)> onUpdate) {
  if (!onUpdate) return ValueTween({}, {}, kRGBA, d, nullptr);
  return ValueTween(FromColor(from), FromColor(to), kRGBA, d,
                    [f = std::move(onUpdate)](const Vector4& v) { f(ToColor(v)); });
}

// ----------------------------------------------------------------------------------------------- options

Tween Tween::SetEase(Ease ease) {
  return SetEase(ease, Easing::DefaultOvershootOrAmplitude(ease), Easing::kDefaultPeriod);
}

// Takes effect at any time, even in mid-run. The elapsed time is kept, so the value can jump to
// where the new curve puts it.
Tween Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (TweenRecord* r = Find()) {
    r->ease = ease;
    r->easeParam = overshootOrAmplitude;
    r->easePeriod = period;
  }
  return *this;
}

Tween Tween::SetDelay(float seconds) {
  if (TweenRecord* r = Find(); r && Settable(*r, "SetDelay")) {
    // NaN and infinity become 0, as do negative delays; a NaN would otherwise spoil the
    // comparisons that end the wait.
    r->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    r->delayElapsed = 0;
    // A zero delay counts as already waited, so the three delay fields agree whatever was set
    // before.
    r->delayDone = r->delay <= 0;
  }
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) {
  TweenRecord* r = Find();
  if (!r) return *this;
  // Unlike the start options, loops may change while a tween runs; only a parent sequence forbids
  // it. Settable is called here just for its warning.
  if (r->parent != TweenRecord::kNone) {
    Settable(*r, "SetLoops");
    return *this;
  }
  // Every negative count is stored as -1 and 0 becomes 1, so -5 is endless, 0 plays once and 3
  // plays three times.
  r->loops = loops < 0 ? -1 : std::max(1, loops);
  r->loopType = type;
  // A loop of no length never uses up any time, so endless repeats of it could not come to an end
  // within an update.
  if (r->loops < 0 && r->duration <= 0) {
    Debug::LogWarning("Tween::SetLoops: endless loops of a tween lasting 0 seconds play once");
    r->loops = 1;
  }
  return *this;
}

Tween Tween::SetRelative(bool relative) {
  if (TweenRecord* r = Find(); r && Settable(*r, "SetRelative")) r->relative = relative;
  return *this;
}

Tween Tween::SetUpdate(bool unscaledTime) {
  if (TweenRecord* r = Find()) r->unscaled = unscaledTime;
  return *this;
}

Tween Tween::SetId(TweenId id) {
  if (TweenRecord* r = Find()) r->id = id;
  return *this;
}

Tween Tween::SetTarget(Object* target) {
  if (TweenRecord* r = Find()) {
    // The transform the tween writes, or nullptr for getter tweens. Passing nullptr as target thus
    // returns a transform tween to its own transform, and leaves a getter tween with no target.
    Object* writer = r->transform.Get();
    if (!target) target = writer;
    r->target = target;
    // Kept apart from the pointer, so a tween that never had a target can be told from one whose
    // target is gone.
    r->hasTarget = target != nullptr;
    r->targetIsWriter = target != nullptr && target == writer;
  }
  return *this;
}

Tween Tween::SetAutoKill(bool autoKill) {
  if (TweenRecord* r = Find()) r->autoKill = autoKill;
  return *this;
}

Tween Tween::SetAdditive(bool additive) {
  if (TweenRecord* r = Find(); r && Settable(*r, "SetAdditive")) r->additive = additive;
  return *this;
}

namespace {
// Sets the start value (all components; the tween uses those it writes) and applies it at once.
void SetFrom(const Tween& h, const Vector4& value, bool euler) {
  TweenRecord* r = TweenAccess::Find(h);
  if (!r || !Settable(*r, "From")) return;
  // Shakes, punches and jumps are refused, and so are value tweens, whose start is an argument of
  // Tween::Value.
  if (r->shape != TweenShape::Lerp || r->prop == Prop::None || r->prop == Prop::Value) {
    Debug::LogWarning("Tween::From: only moves, rotations, scales and getter tweens take a start value; ignored");
    return;
  }
  // A rotation keeps its start as a quaternion and all others as a vector, so the kind of value
  // must match the kind of tween.
  if (r->IsRotation() != euler) {
    Debug::LogWarning(euler ? "Tween::From: Euler angles need a rotation tween; ignored"
                            : "Tween::From: a rotation starts from Euler angles (a vector); ignored");
    return;
  }
  if (euler)
    r->qStart = math::Euler(Vector3(value));
  else
    r->start = value;
  // Set before applying; it also marks the start as given, as in ValueTween.
  r->fromSet = true;
  TweenAccess::ApplyFrom(h);
}
}  // namespace

Tween Tween::From(const Vector3& value) {
  const TweenRecord* r = Find();
  // Repeating x in w gives a tween that writes alpha a start too: From(Vector3(0.5f, 0, 0)) on a
  // Fade starts at alpha 0.5. For a dead handle the last argument is false and SetFrom returns
  // quietly.
  SetFrom(*this, Vector4(value, value.x), r && r->IsRotation());
  return *this;
}

Tween Tween::From(float value) {
  // The number fills all four components, so the same call suits MoveY, which uses y, and Fade,
  // which uses w. Rotations are refused with a warning, as one number is not a set of Euler
  // angles.
  SetFrom(*this, Vector4(value), false);
  return *this;
}

Tween Tween::From(const Color& value) {
  const TweenRecord* r = Find();
  // Tests the full mask and not the written one, so Fade, which writes alpha alone, still counts
  // as a colour tween.
  if (r && (r->prop != Prop::Getter || r->fullMask != kRGBA)) {
    Debug::LogWarning("Tween::From: a colour start value needs a colour tween; ignored");
    return *this;
  }
  SetFrom(*this, FromColor(value), false);
  return *this;
}

namespace {
// Stores one callback of the kind chosen by the member pointer. A second call replaces the first,
// and an empty action removes it. The bit records whether the field holds a function, so the two
// must change together.
void SetCallback(const Tween& h, uint8_t bit, std::function<void()> TweenRecordCold::*field,
                 std::function<void()> action) {
  TweenRecord* r = TweenAccess::Find(h);
  if (!r) return;
  if (action)
    r->callbacks |= bit;
  else
    r->callbacks &= static_cast<uint8_t>(~bit);
  r->Cold().*field = std::move(action);
}
}  // namespace

Tween Tween::OnStart(std::function<void()> action) {
  SetCallback(*this, kTweenOnStart, &TweenRecordCold::onStart, std::move(action));
  return *this;
}
Tween Tween::OnUpdate(std::function<void()> action) {
  SetCallback(*this, kTweenOnUpdate, &TweenRecordCold::onUpdate, std::move(action));
  return *this;
}
Tween Tween::OnStepComplete(std::function<void()> action) {
  SetCallback(*this, kTweenOnStepComplete, &TweenRecordCold::onStepComplete, std::move(action));
  return *this;
}
Tween Tween::OnComplete(std::function<void()> action) {
  SetCallback(*this, kTweenOnComplete, &TweenRecordCold::onComplete, std::move(action));
  return *this;
}
Tween Tween::OnKill(std::function<void()> action) {
  SetCallback(*this, kTweenOnKill, &TweenRecordCold::onKill, std::move(action));
  return *this;
}

// ----------------------------------------------------------------------------------------------- control

void Tween::Kill(bool complete) {
  // Inside a sequence, complete is dropped and the tween is just removed, since its timing belongs
  // to the sequence. Find() is certain to succeed here because Resolve has just found the tween.
  if (TweenSystem* s = Resolve()) s->KillSlot(slot, complete && Find()->parent == TweenRecord::kNone, true);
}

void Tween::Complete() {
  // A tween inside a sequence cannot be completed by itself; complete the sequence.
  if (TweenSystem* s = Resolve(); s && Find()->parent == TweenRecord::kNone) s->CompleteSlot(slot);
}

void Tween::Rewind(bool includeDelay) {
  if (TweenSystem* s = Resolve(); s && Find()->parent == TweenRecord::kNone) s->RewindSlot(slot, includeDelay);
}

void Tween::Restart(bool includeDelay) {
  TweenSystem* s = Resolve();
  if (!s || Find()->parent != TweenRecord::kNone) return;
  s->RewindSlot(slot, includeDelay);
  // Rewinding leaves the tween paused, so playing is set afterwards. The record is looked up anew
  // and not carried across the RewindSlot call.
  if (TweenRecord* r = Find()) r->playing = true;
}

void Tween::Pause() {
  if (TweenRecord* r = Find()) r->playing = false;
}

void Tween::Play() {
  // A completed tween has nothing left to play; Restart rewinds it first.
  if (TweenRecord* r = Find(); r && !r->completed) r->playing = true;
}

bool Tween::IsActive() const { return Find() != nullptr; }

bool Tween::IsPlaying() const {
  const TweenRecord* r = Find();
  return r && r->playing && !r->completed;
}

bool Tween::IsComplete() const {
  const TweenRecord* r = Find();
  return r && r->completed;
}

float Tween::Elapsed() const {
  const TweenRecord* r = Find();
  return r ? static_cast<float>(r->elapsed) : 0.0f;
}

float Tween::Duration(bool includeLoops) const {
  const TweenRecord* r = Find();
  if (!r) return 0;
  // Tested before the loop count, so an endless tween still reports the length of one loop.
  if (!includeLoops) return r->duration;
  // A 2 second tween with 3 loops gives 6; endless loops give -1, which callers must not take for
  // a length.
  return r->loops < 0 ? -1.0f : r->duration * static_cast<float>(r->loops);
}

int Tween::CompletedLoops() const {
  const TweenRecord* r = Find();
  return r ? static_cast<int>(r->loopsDone) : 0;
}

// ------------------------------------------------------------------------------------- by target or id

int Tween::Kill(Object* target, bool complete) {
  // Static calls have no handle to name a system, so the target is looked for in all of them.
  return TweenAccess::OverSystems([&](TweenSystem& s) { return s.Kill(target, complete); });
}
int Tween::KillById(TweenId id, bool complete) {
  return TweenAccess::OverSystems([&](TweenSystem& s) { return s.KillById(id, complete); });
}
int Tween::KillAll(bool complete) {
  return TweenAccess::OverSystems([&](TweenSystem& s) { return s.KillAll(complete); });
}
int Tween::Complete(Object* target) {
  return TweenAccess::OverSystems([&](TweenSystem& s) { return s.Complete(target); });
}
int Tween::CompleteById(TweenId id) {
  return TweenAccess::OverSystems([&](TweenSystem& s) { return s.CompleteById(id); });
}
int Tween::Rewind(Object* target, bool includeDelay) {
  return TweenAccess::OverSystems([&](TweenSystem& s) { return s.Rewind(target, includeDelay); });
}
int Tween::RewindById(TweenId id, bool includeDelay) {
  return TweenAccess::OverSystems([&](TweenSystem& s) { return s.RewindById(id, includeDelay); });
}
bool Tween::IsTweening(Object* target) {
  // Each system answers 1 or 0, so the sum counts systems and only its being above zero matters.
  return TweenAccess::OverSystems([&](TweenSystem& s) { return s.IsTweening(target) ? 1 : 0; }) > 0;
}

}  // namespace engine
