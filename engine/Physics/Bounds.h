#pragma once
// An axis-aligned box in world space, given by its centre and half size.
#include <glm/common.hpp>

#include "engine/Math.h"

namespace engine {

struct Bounds {
  Vector3 center{0};   // metres, world space
  Vector3 extents{0};  // half the size on each axis, metres

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  // Faces count as inside.
  bool Contains(const Vector3& p) const {
    return glm::all(glm::lessThanEqual(glm::abs(p - center), extents));
  }
  bool Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(glm::abs(center - other.center), extents + other.extents));
  }
};

}  // namespace engine
