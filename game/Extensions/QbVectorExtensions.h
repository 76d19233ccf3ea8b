#pragma once
// Vector helpers. Random points come from engine::Random, so a seeded run repeats them.
#include "engine/Math.h"

namespace game {

class QbVectorExtensions {
 public:
  // A random point whose distance from the origin lies between minRadius and maxRadius: v uniform in the
  // unit disc (ball), then unit(v) * minRadius + v * (maxRadius - minRadius); unit(v) is 0 when v is no
  // longer than 1e-5.
  static engine::Vector2 GetPointBetweenCircle(float minRadius, float maxRadius);
  static engine::Vector3 GetPointBetweenSphere(float minRadius, float maxRadius);

  static engine::Vector3 NoX(engine::Vector3 v) { return {0, v.y, v.z}; }
  static engine::Vector3 NoY(engine::Vector3 v) { return {v.x, 0, v.z}; }
  static engine::Vector3 NoZ(engine::Vector3 v) { return {v.x, v.y, 0}; }
  static engine::Vector3 Right(engine::Vector3 v) { return {v.x, 0, 0}; }
  static engine::Vector3 Up(engine::Vector3 v) { return {0, v.y, 0}; }
  static engine::Vector3 Forward(engine::Vector3 v) { return {0, 0, v.z}; }

  // -1 when v is longer than magnitude, 1 when shorter, 0 when equal (squared lengths compared).
  static int CompareMagnitude(engine::Vector2 v, float magnitude);
  static int CompareMagnitude(engine::Vector3 v, float magnitude);
  // The same for the distance from v to to.
  static int CompareDistance(engine::Vector2 v, engine::Vector2 to, float distance);
  static int CompareDistance(engine::Vector3 v, engine::Vector3 to, float distance);
};

}  // namespace game
