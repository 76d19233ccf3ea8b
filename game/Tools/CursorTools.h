#pragma once
// A placeholder for moving a cursor picture to an object: MoveTo reads where the pointer and the target are
// and moves nothing.
#include "game/Utils/QBBehaviour.h"

namespace game {

class CursorTools : public QBBehaviour {
 public:
  // Has no effect (kept so that scene data may bind it); a none target is ignored.
  void MoveTo(engine::GameObject* target);
};

}  // namespace game
