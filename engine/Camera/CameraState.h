#pragma once
// A camera pose: what a virtual camera proposes and what the brain gives the real camera.
#include "engine/Math.h"

namespace engine {

struct CameraState {
  Vector3 position{0};               // world, metres
  Quaternion rotation{1, 0, 0, 0};   // world
  float fieldOfView = 60.0f;         // vertical, degrees

  // Position and field of view linearly, rotation spherically; t in 0..1.
  static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
    return {a.position + (b.position - a.position) * t, glm::slerp(a.rotation, b.rotation, t),
            a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
  }
};

}  // namespace engine
