#pragma once
// A half line in world space (left-handed, metres): picking, pointer hits and ray casts.
#include "engine/Math.h"

namespace engine {

struct Ray {
  Vector3 origin{0};
  Vector3 direction{0, 0, 1};  // unit length

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
