#include "game/Player/Player.h"

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "game/Player/CharacterControl.h"

namespace game {

static const bool registered = engine::RegisterComponent<Player>("Player", -1);

void Player::VisitFields(engine::FieldVisitor& v) {
  v.Field("characterControl", characterControl);
  v.Field("character", character);
}

void Player::Awake() {
  QBBehaviour::Awake();
  PLAYER = this;
}

engine::Vector3 Player::CharacterPosition() const {
  if (engine::GameObject* model = character.Get()) return model->transform()->position();
  return transform->position();
}

CharacterControl* Player::Control() {
  CharacterControl* control = characterControl.Get();
  if (!control && !reportedNoControl)
    engine::Debug::LogError("Player '" + gameObject->name + "' has no CharacterControl; the joystick moves nothing", gameObject);
  reportedNoControl = !control;
  return control;
}

void Player::Move(float angle, engine::Vector2 input) {
  if (CharacterControl* control = Control()) control->Move(angle, input);
}

void Player::Release() {
  if (CharacterControl* control = Control()) control->Release();
}

void Player::Reset() {
  if (CharacterControl* control = Control()) control->Reset();
}

}  // namespace game
