#pragma once
// A placeholder for moving a cursor picture to an object: MoveTo has no effect.
#include "game/Utils/QBBehaviour.h"

namespace game {

class CursorTools : public QBBehaviour {
 public:
  // Has no effect (kept so that scene data may bind it).
  void MoveTo(engine::GameObject* target) {}
};

}  // namespace game
