/*
 * Both resets return the pointer given, null included, and write the rotation w first, so {1, 0,
 * 0, 0} means no rotation.
 */
#include "game/Extensions/QBTransformExtensions.h"

namespace game {

engine::Transform* QBTransformExtensions::ResetLocalTransform(engine::Transform* that) {
  if (!that) return that;
  that->SetLocalPosition({0, 0, 0});
  that->SetLocalRotation({1, 0, 0, 0});
  that->SetLocalScale({1, 1, 1});
  return that;
}

engine::Transform* QBTransformExtensions::ResetWorldTransform(engine::Transform* that) {
  if (!that) return that;
  that->SetPositionAndRotation({0, 0, 0}, {1, 0, 0, 0});
  that->SetLocalScale({1, 1, 1});
  return that;
}

}  // namespace game
