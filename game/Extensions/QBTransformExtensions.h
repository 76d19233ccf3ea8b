#pragma once
// Resets of a transform's placement.
#include "engine/Transform.h"

namespace game {

class QBTransformExtensions {
 public:
  // Local position (0, 0, 0), local rotation none, local scale 1; returns that.
  static engine::Transform* ResetLocalTransform(engine::Transform* that);
  // World position (0, 0, 0), world rotation none, local scale 1; returns that.
  static engine::Transform* ResetWorldTransform(engine::Transform* that);
};

}  // namespace game
