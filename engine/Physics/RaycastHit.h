#pragma once
// What a ray cast found: the collider, where, and how far along the ray.
#include "engine/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;  // valid until the end of the frame in which the query ran
  Vector3 point{0};              // world space, metres
  Vector3 normal{0};             // unit surface normal at point, pointing towards the ray's origin side
  float distance = 0;            // metres from the ray's origin

  // The hit collider's attached Rigidbody (nullptr for static colliders).
  Rigidbody* rigidbody() const;
  // The hit collider's Transform (nullptr when nothing was hit).
  Transform* transform() const;
};

}  // namespace engine
