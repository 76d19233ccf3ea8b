#pragma once
// A coin pickup: tagged "Money", with a sphere collider that the player's model disables when it takes the
// coin (the model credits it and destroys it). The coin itself only moves:
//   - first frame, when isJump: a 1 s double hop to a random spot within 2.5 units around, 0.75 up, and a
//     1 s turn to a random heading;
//   - each frame, when isGoToPlayer: a straight move towards the player's current model at 3 units per
//     second, arriving exactly.
// The hop is additive: it is applied on top of the homing, so a coin homes while it hops. The model is read
// every frame, so a skin change (a new model) is followed at once.
// When destroyed outside application quit, the tweens of its transform are rewound.
#include "game/Utils/QBBehaviour.h"

namespace game {

class Money : public QBBehaviour {
 public:
  static constexpr float kGoToPlayerSpeed = 3;    // units per second, scaled time
  static constexpr float kJumpDuration = 1;       // seconds
  static constexpr float kJumpSpread = 2.5f;      // units either way on x and z
  static constexpr float kJumpHeight = 0.75f;     // units above the start

  bool isJump = false;        // hop when created
  bool isGoToPlayer = false;  // home on the player's current model each frame

  // The model the coin homed on last (none before its first frame or without a player).
  engine::GameObject* Target() const { return _character.Get(); }

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroyNotQuitting() override;

 private:
  static engine::GameObject* CurrentModel();

  engine::Ref<engine::GameObject> _character;
};

}  // namespace game
