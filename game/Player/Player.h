#pragma once
// The player: the current model and its controller, which the joystick steers through Move and Release.
#include "engine/Math.h"
#include "engine/TemplateAsset.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class CharacterControl;

class Player : public QBBehaviour {
 public:
  engine::Ref<CharacterControl> characterControl;
  engine::Ref<engine::GameObject> character;  // the current model
  engine::Template<engine::GameObject> skin;  // the template the current model was made from

  // Stored "COINS" (nothing in the game uses it).
  int coins() const;
  void SetCoins(int value);

  // World position of the current model (the player's own when there is none).
  engine::Vector3 CharacterPosition() const;

  // Forwarded to the current model's CharacterControl (nothing without one; logged once).
  // angle: heading in degrees about the vertical, clockwise seen from above, 0 along world +z.
  void Move(float angle, engine::Vector2 input);
  void Release();
  void Reset();
  // Replaces the model by a new instance of newCharacter at the model's place, under the player.
  void SetSkin(const engine::Template<engine::GameObject>& newCharacter);
  // "Cash2", then quantity / 10 coins that hop around the model and fly to it.
  void SpawnCash(int quantity);

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  // Developer builds: the V key replaces the model by a fresh copy of the current skin.
  void Update() override;

 private:
  CharacterControl* Control();

  bool reportedNoControl = false;
};

}  // namespace game
