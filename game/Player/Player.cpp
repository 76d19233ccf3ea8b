#include "game/Player/Player.h"

#include "engine/ComponentRegistry.h"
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

}  // namespace game
