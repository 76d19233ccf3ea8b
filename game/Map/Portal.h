#pragma once
// A marker that level data may carry; Hide removes the component itself and leaves its object.
#include "game/Utils/QBBehaviour.h"

namespace game {

class Portal : public QBBehaviour {
 public:
  void Hide() override;
};

}  // namespace game
