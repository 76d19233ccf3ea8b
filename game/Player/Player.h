#pragma once
// The player: the current model and its controller.
#include "engine/Math.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class CharacterControl;

class Player : public QBBehaviour {
 public:
  engine::Ref<CharacterControl> characterControl;
  engine::Ref<engine::GameObject> character;  // the current model

  // World position of the current model (the player's own when there is none).
  engine::Vector3 CharacterPosition() const;

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
};

}  // namespace game
