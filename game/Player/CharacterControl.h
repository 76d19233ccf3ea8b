#pragma once
// The current model's motion controller: the joystick's heading and strength (Move, Release) and the run
// animation through the model's AnimationManager. Each physics step turns them into the walk of the
// model's rigid body (FixedUpdate).
#include "engine/AnimationCurve.h"
#include "engine/Math.h"
#include "game/Player/Unit.h"

namespace game {

class AnimationManager;

class CharacterControl : public Unit {
 public:
  static constexpr float JOYSTICK_DEADZONE = 0.15f;  // joystick magnitudes below it count as 0
  static constexpr float SPEED_ROTATION = 15;        // degrees per physics step
  static constexpr float SPEED_ACCELERATION = 0.5f;  // speed units per physics step
  static constexpr float RUN_SPEED = 5;              // speed ceiling, metres per second
  static constexpr engine::Color COLOR_BLUE{0.133333f, 0.501961f, 0.8f, 1};

  // Joystick magnitude to speed factor.
  engine::AnimationCurve speedCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float speed() const { return _speed; }

  // Held joystick, every frame: the target yaw (degrees about the vertical, clockwise from above, 0 along
  // +z) and the joystick reading; the model counts as moving (even with magnitude 0), "IsRun" goes on above
  // the dead zone (exactly 0.15 keeps the magnitude but not the run).
  void Move(float angle, engine::Vector2 input);
  // The joystick let go: not moving, "IsRun" off, magnitude 1 (the glide to a stop reads the curve at 1).
  void Release();
  // Back to the released state with the animator reset and the model's scale (1, 1, 1).
  void Reset();

  bool IsRunning() const { return _joystickMagnitude > 0.75f && _isMoving; }
  bool IsMoving() const { return _isMoving; }
  float GetRotation() const { return _rotationY; }
  float joystickMagnitude() const { return _joystickMagnitude; }
  AnimationManager* GetAnimationManager() const { return _animationManager.Get(); }
  void TakeDamage(engine::Transform* /*target*/) override {}
  // Attack animation (index 2 after a dash while falling, which never happens).
  void Attack(int index);
  void Dash();

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  // Caches the object's AnimationManager (and runs its Init); magnitude 1.
  void Awake() override;
  // The physics-step walk (speed along the speed curve, moving and turning the body towards _rotationY)
  // needs the model's rigid body: without one nothing moves. A kinematic body is moved to its next place; a
  // dynamic one (the shipped model's walking body) gets the velocity that goes there, so it collides.
  void FixedUpdate() override;

 private:
  float _speed = 0;
  bool _isMoving = false;
  bool _isFalling = false;  // never set
  float _energy = 0;        // 0..1: grows while moving, shrinks while released; nothing reads it
  float _rotationY = 0;           // target yaw, degrees
  float _joystickMagnitude = 1;   // 0 or JOYSTICK_DEADZONE..1
};

}  // namespace game
