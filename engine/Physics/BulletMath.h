#pragma once
// Conversions between engine math types and Bullet's (physics sources only). Both use the same axes, so
// the engine's left-handed convention carries over unchanged.
#include <cstring>

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/Math.h"

namespace engine::bullet {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3 ToVector3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion ToQuaternion(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// Bitwise equality: a value that did not change compares equal, NaN included.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace engine::bullet
