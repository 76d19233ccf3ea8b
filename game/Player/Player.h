#pragma once
// The player: the current model and its controller, which the joystick steers through Move and Release.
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

  // Forwarded to the current model's CharacterControl (nothing without one; logged once).
  // angle: heading in degrees about the vertical, clockwise seen from above, 0 along world +z.
  void Move(float angle, engine::Vector2 input);
  void Release();
  void Reset();

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;

 private:
  CharacterControl* Control();

  bool reportedNoControl = false;
};

}  // namespace game
