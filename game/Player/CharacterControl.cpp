/*
 * Stores joystick input and turns it into motion one physics step at a time. Move and Release only
 * record heading, magnitude and the moving flag and switch the run animation; FixedUpdate reads
 * these values, so input takes effect at the next step. The body, ragdoll and animation references
 * are cached by Unit::Awake, and each is tested before use, since a model may lack the component.
 */
#include "game/Player/CharacterControl.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include <algorithm>
#include <cmath>

#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/Tween/Tween.h"
#include "game/Player/AnimationManager.h"
#include "game/Player/RagdollBehaviour.h"

namespace game {

static const bool registered = engine::RegisterComponent<CharacterControl>("CharacterControl");

void CharacterControl::VisitFields(engine::FieldVisitor& v) {
  Unit::VisitFields(v);
  v.Field("speedCurve", speedCurve);
}

void CharacterControl::Awake() {
  Unit::Awake();
  _joystickMagnitude = 1;
}

void CharacterControl::FixedUpdate() {
  // Per physics step: accelerate while held, brake three times as hard once released, scale by the curve.
  const float step = engine::Time::fixedDeltaTime();
  // With a curve factor of 1, a model at rest gains 0.5 per step and reaches 5 after ten steps.
  // Released at 5 it goes through 3.5, 2 and 0.5 to 0 in four steps, the clamp stopping it from
  // running backwards.
  if (_isMoving) {
    _speed += SPEED_ACCELERATION;
    _energy += step;
  } else {
    _speed += SPEED_ACCELERATION * -3;
    _energy -= step;
  }
  const float factor = speedCurve.Evaluate(_joystickMagnitude);
  _speed = factor * std::clamp(_speed, 0.0f, RUN_SPEED);
  if (AnimationManager* a = _animationManager.Get()) a->SetSpeed(factor);
  engine::Rigidbody* body = _rigidbody.Get();
  if (body && !body->isKinematic) {
    // A dynamic body walks by its velocity: a free step covers the same distance as the move, while the
    // solver stops it at walls, stations and creatures, and a fall keeps its vertical speed. Standing still
    // is no velocity of its own.
    const engine::Vector3 walk = transform->forward() * _speed;
    const engine::Vector3 v = body->velocity();
    // At zero speed the velocity is still written while some horizontal drift remains, which
    // cancels the drift; once the body rests, nothing more is written.
    if (_speed != 0 || std::abs(v.x) + std::abs(v.z) > 1e-4f) body->SetVelocity(engine::Vector3(walk.x, v.y, walk.z));
  }
  // The body turns only while it has speed, so a heading given to a standing model shows once it
  // starts to move.
  if (_speed != 0 && body) {
    if (body->isKinematic) body->MovePosition(body->position() + transform->forward() * _speed * step);
    const engine::Quaternion target = engine::math::AngleAxis(_rotationY, engine::math::Up());
    const engine::Quaternion current = body->rotation();
    const float angle = engine::math::Angle(current, target);
    // A quaternion and its negative are the same rotation, hence the absolute dot product. Nearly
    // aligned rotations snap to the target, which also avoids dividing by a zero angle. Otherwise
    // the fraction is 15 / angle: at 90 degrees one sixth, a turn of 15 degrees; below 15 degrees
    // it is capped at 1 and lands on the target.
    if (angle == 0 || std::abs(glm::dot(current, target)) > 0.999999f)
      body->MoveRotation(target);
    else
      body->MoveRotation(glm::normalize(glm::slerp(current, target, std::min(1.0f, SPEED_ROTATION / angle))));
  }
  _energy = std::clamp(_energy, 0.0f, 1.0f);
}

void CharacterControl::Attack(int index) {
  if (_isFalling) {
    Dash();
    index = 2;
  }
  if (AnimationManager* a = _animationManager.Get()) a->Attack(index);
}

void CharacterControl::Dash() {
  if (engine::Rigidbody* b = _rigidbody.Get()) {
    b->AddForce(transform->forward() * 100.0f);
    b->AddForce(transform->up() * -50.0f);
  }
}

void CharacterControl::Move(float angle, engine::Vector2 input) {
  _rotationY = angle;
  _isMoving = true;
  float magnitude = glm::length(input);
  if (magnitude < JOYSTICK_DEADZONE) magnitude = 0;
  _joystickMagnitude = magnitude;
  if (AnimationManager* a = _animationManager.Get()) a->RunAnimation(magnitude > JOYSTICK_DEADZONE);
}

void CharacterControl::Release() {
  _isMoving = false;
  if (AnimationManager* a = _animationManager.Get()) a->RunAnimation(false);
  _joystickMagnitude = 1;
}

void CharacterControl::Reset() {
  if (RagdollBehaviour* r = _ragdollBehaviour.Get()) r->Reset();
  if (AnimationManager* a = _animationManager.Get()) a->Reset();
  // _speed is left alone, so a model reset in mid-run brakes over the next physics steps.
  _isMoving = false;
  _joystickMagnitude = 1;
  // Tweens on the transform are killed before the scale is written, so that none overwrites it
  // afterwards.
  engine::Tween::Kill(transform, true);
  transform->SetLocalScale(engine::Vector3(1));
}

}  // namespace game
