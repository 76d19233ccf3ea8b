#pragma once
// Tweens: values that move from a start to an end over a duration, as a pure function of the start values,
// the duration and the elapsed time (no drift; a finished tween sits exactly on its end value).
//
//   Tween::Move(coin->transform, target, 0.25f).SetEase(Ease::Linear).OnComplete([coin] { Destroy(coin); });
//
// A Tween is a small handle to a tween run by the TweenSystem of its world; it resolves to nothing once the
// tween is gone, so every call on a finished, killed or empty handle quietly does nothing.
//
// Rules:
// - A tween starts on the first tween update after it was made (in the frame's tween phase, after the
//   delayed actions): its start values are read then (after its delay), not when it is made. A tween made
//   during the tween phase (in a callback) first runs in the next frame.
// - Default ease OutQuad; one loop; scaled time; no delay; killed when complete.
// - It keeps running while its target's object is inactive. It dies silently (no OnComplete, no OnKill) when
//   its target or the transform it writes is destroyed.
// - Two tweens writing one property: the later-started (after its delay) is applied last and wins.
// - A time scale of 0 stops scaled tweens; tweens with SetUpdate(true) use real time and go on.
// - A tween's first update in a frame comes before those of tweens made after it, and it reads its start
//   values then: two tweens of one property started in the same frame chain (the second starts from what the
//   first wrote). Use From to give a start value.
// - Options are meant to be set when the tween is made. SetDelay, SetRelative, SetAdditive and From are
//   ignored (with a warning) once it started or sits in a sequence; SetLoops inside a sequence too. Eases,
//   callbacks, ids and targets may change at any time.
// - Callbacks run inside the tween update; what they throw is logged and the frame goes on.
#include <functional>

#include "engine/Math.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/TweenTypes.h"

namespace engine {

class Material;
class Object;
class Transform;
class TweenSystem;
struct TweenRecord;

class Tween {
 public:
  Tween() = default;  // an empty handle

  // ---- Transform tweens (target: the transform) ------------------------------------------------------------
  static Tween Move(Transform* transform, const Vector3& to, float duration);       // world position
  static Tween MoveLocal(Transform* transform, const Vector3& to, float duration);  // local position
  // One axis of the position; the other axes stay free for other movers.
  static Tween MoveX(Transform* transform, float to, float duration);
  static Tween MoveY(Transform* transform, float to, float duration);
  static Tween MoveZ(Transform* transform, float to, float duration);
  static Tween MoveLocalX(Transform* transform, float to, float duration);
  static Tween MoveLocalY(Transform* transform, float to, float duration);
  static Tween MoveLocalZ(Transform* transform, float to, float duration);
  // Moves to `to` in numJumps hops of jumpPower units above the straight line (world up for Jump, the
  // parent's up for LocalJump); lands exactly on `to`. The ease warps the time of the whole jump.
  static Tween Jump(Transform* transform, const Vector3& to, float jumpPower, int numJumps, float duration);
  static Tween LocalJump(Transform* transform, const Vector3& to, float jumpPower, int numJumps, float duration);
  // Rotation to Euler angles in degrees (world rotation, or local for LocalRotate).
  static Tween Rotate(Transform* transform, const Vector3& eulerDegrees, float duration,
                      RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform* transform, const Vector3& eulerDegrees, float duration,
                           RotateMode mode = RotateMode::Fast);
  // Rotation to a quaternion, the shortest way.
  static Tween RotateQuaternion(Transform* transform, const Quaternion& to, float duration);
  static Tween LocalRotateQuaternion(Transform* transform, const Quaternion& to, float duration);
  // Turns the transform, the shortest way, until its forward points at worldPoint (its up as near the
  // world's up as it can be). verticalAxisOnly: the turn is about the world's vertical axis alone (the
  // point's height is ignored, any tilt is kept). The end rotation is worked out from where the transform
  // stands when the tween is made; a point where it stands (or, vertical axis only, straight above or below
  // it) turns nothing. A fighter that turns toward its target on every step kills its previous turn first:
  //   turn.Kill(); turn = Tween::LookAt(transform, target->position(), 0.2f, true);
  static Tween LookAt(Transform* transform, const Vector3& worldPoint, float duration, bool verticalAxisOnly = false);
  // Local scale.
  static Tween Scale(Transform* transform, const Vector3& to, float duration);
  static Tween Scale(Transform* transform, float to, float duration);
  // From `from` (applied at once) to the local scale the transform has now.
  static Tween ScaleFrom(Transform* transform, const Vector3& from, float duration);
  // Punches: swing from the start value towards start + punch and back, vibrato swings per second (at
  // least one out-and-back), each smaller than the last; elasticity 0..1 is how far the back swings go past
  // the start (0: never). Ends exactly on the start value. Rotation punches are Euler degrees, local.
  static Tween PunchPosition(Transform* transform, const Vector3& punch, float duration, int vibrato = 10,
                             float elasticity = 1);
  static Tween PunchRotation(Transform* transform, const Vector3& punch, float duration, int vibrato = 10,
                             float elasticity = 1);
  static Tween PunchScale(Transform* transform, const Vector3& punch, float duration, int vibrato = 10,
                          float elasticity = 1);
  // Shakes of the local position, local rotation (degrees) or local scale: vibrato random offsets per second
  // up to strength on each axis; randomness in degrees (0..180) is how far each offset's direction strays
  // from the back-and-forth axis (180 or more: any direction); fadeOut shrinks the offsets to nothing. The
  // directions come from engine::Random (one draw when the tween is made), so a seeded run repeats. Ends
  // exactly on the start value.
  static Tween ShakePosition(Transform* transform, float duration, const Vector3& strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakePosition(Transform* transform, float duration, float strength = 1, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakeRotation(Transform* transform, float duration, const Vector3& strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakeRotation(Transform* transform, float duration, float strength = 90, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakeScale(Transform* transform, float duration, const Vector3& strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
  static Tween ShakeScale(Transform* transform, float duration, float strength = 1, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);

  // ---- Any value through a getter and a setter (images, texts, materials ...) --------------------------------
  // No target: call SetTarget(owner) on the result so the tween dies with the owner instead of calling a
  // setter on a destroyed object. Runs in the current world.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
  static Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& to,
                  float duration);
  static Tween To(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& to,
                  float duration);
  // The alpha of a colour only; red, green and blue are read back every update and left as they are.
  static Tween Fade(std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha,
                    float duration);
  // The colour (or only its alpha) of a material; the material is the target, so the tween dies silently
  // with it (a renderer's own copy goes with its renderer). nullptr: logged, no tween.
  static Tween MaterialColor(Material* material, const Color& to, float duration);
  static Tween MaterialFade(Material* material, float alpha, float duration);
  // A value handed to onUpdate every update, from `from` to `to`.
  static Tween Value(float from, float to, float duration, std::function<void(float)> onUpdate);
  static Tween Value(const Vector3& from, const Vector3& to, float duration,
                     std::function<void(const Vector3&)> onUpdate);
  static Tween Value(const Color& from, const Color& to, float duration, std::function<void(const Color&)> onUpdate);

  // ---- Options -----------------------------------------------------------------------------------------------
  Tween SetEase(Ease ease);
  // overshootOrAmplitude: overshoot of the Back eases, amplitude of the Elastic ones; period: Elastic only.
  Tween SetEase(Ease ease, float overshootOrAmplitude, float period = Easing::kDefaultPeriod);
  Tween SetDelay(float seconds);  // waits before starting; start values are read when the delay ends
  // loops: total number of plays, -1 for endless (0 counts as 1).
  Tween SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is an offset from the start value (read when the tween starts).
  Tween SetRelative(bool relative = true);
  Tween SetUpdate(bool unscaledTime);  // true: real time, goes on at a time scale of 0
  Tween SetId(TweenId id);
  // The object by which Tween::Kill and friends find this tween, and with which it dies. Transform tweens
  // start with their transform as target (and die with it whatever the target).
  Tween SetTarget(Object* target);
  // false: a completed tween stays (paused at its end) until killed, and may be rewound or restarted.
  Tween SetAutoKill(bool autoKill);
  // Applies the tween's change since its last update on top of the property's current value instead of
  // writing the value, so it combines with other movers: a hop on top of a move driven by a script or
  // another tween. Alone on its property it still lands exactly.
  Tween SetAdditive(bool additive = true);
  // Start value instead of the current one, applied at once (moves, scale, getter tweens).
  Tween From(const Vector3& value);
  Tween From(float value);
  Tween From(const Color& value);

  // Callbacks. OnStart: when it starts (after its delay); OnUpdate: after every update; OnStepComplete: at
  // the end of every loop; OnComplete: once, when the last loop ends (never for endless loops); OnKill: when
  // killed or when it completes and is removed. Not called when the target is destroyed.
  Tween OnStart(std::function<void()> action);
  Tween OnUpdate(std::function<void()> action);
  Tween OnStepComplete(std::function<void()> action);
  Tween OnComplete(std::function<void()> action);
  Tween OnKill(std::function<void()> action);

  // ---- Control -----------------------------------------------------------------------------------------------
  // Removes the tween; with complete, it first jumps to its end and runs OnComplete (not for endless loops).
  void Kill(bool complete = false);
  // Jumps to the end (the end of the last loop) and completes. Does nothing to endless loops.
  void Complete();
  // Back to the start values and paused (it stays until killed or its target dies, so it can be played
  // again); includeDelay: it will wait its delay again when played. A tween already at its start writes
  // nothing.
  void Rewind(bool includeDelay = true);
  // Rewind, then play.
  void Restart(bool includeDelay = true);
  void Pause();
  void Play();
  bool IsActive() const;    // alive (not killed, not removed)
  bool IsPlaying() const;   // alive, not paused, not complete
  bool IsComplete() const;  // alive and at its end (with SetAutoKill(false))
  float Elapsed() const;    // seconds since it started, loops included, delay excluded
  float Duration(bool includeLoops = true) const;  // seconds; -1 for endless loops
  int CompletedLoops() const;

  // ---- By target or id, over the tweens of every world ---------------------------------------------------------
  // A sequence matches when it or any tween inside it has the target; the whole sequence is affected.
  // Each answers how many tweens it touched.
  static int Kill(Object* target, bool complete = false);
  static int KillById(TweenId id, bool complete = false);
  static int KillAll(bool complete = false);
  static int Complete(Object* target);
  static int CompleteById(TweenId id);
  // Rewinds in reverse start order, so a property shared by several tweens goes back to where the earliest
  // began.
  static int Rewind(Object* target, bool includeDelay = true);
  static int RewindById(TweenId id, bool includeDelay = true);
  static bool IsTweening(Object* target);  // any live, playing tween with that target

  bool operator==(const Tween&) const = default;

 protected:
  friend class TweenSystem;
  friend struct TweenAccess;
  Tween(uint32_t system, uint32_t slot, uint32_t generation) : system(system), slot(slot), generation(generation) {}
  // The system and the record of a live tween; nullptr when the handle is empty or stale.
  TweenSystem* Resolve() const;
  TweenRecord* Find() const;

  uint32_t system = 0;  // serial of the TweenSystem, 0 for an empty handle
  uint32_t slot = 0;
  uint32_t generation = 0;
};

}  // namespace engine
