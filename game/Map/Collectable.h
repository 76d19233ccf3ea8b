#pragma once
// A hop-and-fly pickup that level data may carry: on its first frame it hops once (0.45 s, linear) to a
// random spot up to 7 units around, yGroundDelta above its start, with its visual at a random rotation;
// on landing the visual turns to a random heading and the pickup flies to the Player object in 0.1 to
// 0.3 s, then destroys itself. It credits nothing.
#include "engine/Transform.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class Player;

class Collectable : public QBBehaviour {
 public:
  static constexpr float kJumpDuration = 0.45f;  // seconds
  static constexpr int kMaxSpread = 7;           // units: the largest whole-number spread of the landing

  int amount = 1;  // nothing reads it
  engine::Ref<engine::GameObject> visual;  // the child that is spun
  float yGroundDelta = 0;  // units: height of the landing point above the start

  bool IsAttracted() const { return _isAttracted; }
  // The hop ended: turn the visual, fly to the player, then go.
  void IfOnGround();

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Ref<Player> _player;
  bool _isAttracted = false;
};

}  // namespace game
