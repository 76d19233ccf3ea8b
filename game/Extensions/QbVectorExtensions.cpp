/*
 * Draws random points in a ring or shell and compares lengths without square roots. The 2D and 3D
 * versions share the templates and Compare below, so a change there affects both.
 */
#include "game/Extensions/QbVectorExtensions.h"

#include "engine/Random.h"

namespace game {

namespace {

constexpr float kTiny = 1e-5f;

// Uniform in the unit disc or ball, by rejection from the enclosing square or cube.
template <class V>
V InsideUnit() {
  for (;;) {
    V v;
    for (int i = 0; i < V::length(); ++i) v[i] = engine::Random::Range(-1.0f, 1.0f);
    // Tries are repeated until one lands inside, so the count of numbers drawn from the generator
    // varies from point to point.
    if (glm::dot(v, v) <= 1.0f) return v;
  }
}

template <class V>
V PointBetween(float minRadius, float maxRadius) {
  const V v = InsideUnit<V>();
  const float length = glm::length(v);
  // The check avoids dividing by a length of zero or nearly zero.
  const V unit = length > kTiny ? v / length : V(0);
  // The distance becomes minRadius + length * (maxRadius - minRadius): a length of 0.5 with radii
  // 2 and 6 gives 4.
  return unit * minRadius + v * (maxRadius - minRadius);
}

// Squaring drops the sign of magnitude, so -4 compares like 4: a squared length of 25 exceeds 16
// and gives -1.
int Compare(float squaredLength, float magnitude) {
  const float m = magnitude * magnitude;
  return squaredLength > m ? -1 : squaredLength < m ? 1 : 0;
}

}  // namespace

engine::Vector2 QbVectorExtensions::GetPointBetweenCircle(float minRadius, float maxRadius) {
  return PointBetween<engine::Vector2>(minRadius, maxRadius);
}

engine::Vector3 QbVectorExtensions::GetPointBetweenSphere(float minRadius, float maxRadius) {
  return PointBetween<engine::Vector3>(minRadius, maxRadius);
}

int QbVectorExtensions::CompareMagnitude(engine::Vector2 v, float magnitude) {
  return Compare(glm::dot(v, v), magnitude);
}
int QbVectorExtensions::CompareMagnitude(engine::Vector3 v, float magnitude) {
  return Compare(glm::dot(v, v), magnitude);
}
int QbVectorExtensions::CompareDistance(engine::Vector2 v, engine::Vector2 to, float distance) {
  return CompareMagnitude(v - to, distance);
}
int QbVectorExtensions::CompareDistance(engine::Vector3 v, engine::Vector3 to, float distance) {
  return CompareMagnitude(v - to, distance);
}

}  // namespace game
