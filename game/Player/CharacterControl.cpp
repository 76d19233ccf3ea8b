#include "game/Player/CharacterControl.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/Player/AnimationManager.h"

namespace game {

static const bool registered = engine::RegisterComponent<CharacterControl>("CharacterControl");

void CharacterControl::Awake() {
  QBBehaviour::Awake();
  _animationManager = gameObject->GetComponent<AnimationManager>();
  if (AnimationManager* a = _animationManager.Get()) a->Init();
  _joystickMagnitude = 1;
}

void CharacterControl::FixedUpdate() {
  // Seam for the rigid-body walk; there is no body to move yet.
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
  if (AnimationManager* a = _animationManager.Get()) a->Reset();
  _isMoving = false;
  _joystickMagnitude = 1;
  transform->SetLocalScale(engine::Vector3(1));
}

}  // namespace game
