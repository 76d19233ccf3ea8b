/*
 * Computes color, rotation and vector values, with angles in degrees at the interface and radians
 * inside. Normalized turns near-zero vectors into exact zero; AngleAxis and LookRotation test for
 * that and return the identity rotation. The functions hold no state, so SmoothDamp keeps its
 * velocity in the caller's variable between calls.
 */
#include "engine/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = math::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::optional<Color> Color::FromHtml(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  uint32_t x = 0;
  for (char ch : text.substr(1)) {
    int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
    if (d < 0) return std::nullopt;
    x = (x << 4) | static_cast<uint32_t>(d);
  }
  // For #FF8000 the shift appends full alpha, giving 0xFF8000FF: red 1, green 128/255, blue 0,
  // alpha 1.
  if (text.size() == 7) x = (x << 8) | 0xFF;
  auto channel = [x](int shift) { return static_cast<float>((x >> shift) & 0xFF) / 255.0f; };
  return Color{channel(24), channel(16), channel(8), channel(0)};
}

namespace math {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = Normalized(axis);
  if (n == Vector3(0)) return Quaternion(1, 0, 0, 0);
  return glm::angleAxis(degrees * kDeg2Rad, n);
}

// The rightmost factor applies first: roll about z, then pitch about x, then yaw about y.
// EulerAngles undoes this order, so the two must change together.
Quaternion Euler(const Vector3& d) {
  return AngleAxis(d.y, Up()) * AngleAxis(d.x, Right()) * AngleAxis(d.z, Forward());
}

static float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // A tiny negative remainder plus 360 can round to exactly 360, which must become 0.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

Vector3 EulerAngles(const Quaternion& qIn) {
  Quaternion q = glm::normalize(qIn);
  // Rotation matrix of Y * X * Z; extract pitch from the forward vector's y component.
  glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]
  float sinX = -m[2][1];
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Beyond about 89.2 degrees of pitch, up or down, yaw and roll turn about nearly the same axis
    // and cannot be told apart; roll is set to 0 and yaw carries the combined turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Normalized(forward);
  if (f == Vector3(0)) return Quaternion(1, 0, 0, 0);
  Vector3 r = glm::cross(up, f);
  // Here up is parallel to f, or zero, so the cross product gives no direction; another axis
  // stands in, Right when f itself is near vertical.
  if (glm::dot(r, r) < 1e-12f) {
    r = glm::cross(std::abs(f.y) < 0.999f ? Up() : Right(), f);
  }
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // The absolute value is taken because q and -q are the same rotation. As acos is imprecise near
  // 1, rotations closer than about 0.16 degrees count as equal, and RotateTowards then returns its
  // target.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

float Angle(const Vector3& a, const Vector3& b) {
  float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-15f || lb < 1e-15f) return 0;
  float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return std::acos(c) * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0) return to;
  float t = std::min(1.0f, maxDegrees / angle);
  return glm::normalize(glm::slerp(from, to, t));
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  Vector3 d = target - current;
  float dist = glm::length(d);
  if (dist <= maxDistance || dist == 0) return target;
  return current + d / dist * maxDistance;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when out has passed target from either side: going from 0 to 10, an out of 10.5 snaps to
  // 10 and velocity becomes 0.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = (out - target) / std::max(deltaTime, 1e-6f);
  }
  return out;
}

Vector3 SmoothDamp(const Vector3& c, const Vector3& t, Vector3& v, float smoothTime, float dt) {
  return {SmoothDamp(c.x, t.x, v.x, smoothTime, dt), SmoothDamp(c.y, t.y, v.y, smoothTime, dt),
          SmoothDamp(c.z, t.z, v.z, smoothTime, dt)};
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  float l = glm::length(v);
  return l > maxLength && l > 0 ? v / l * maxLength : v;
}

Vector3 Normalized(const Vector3& v) {
  float l = glm::length(v);
  return l > 1e-5f ? v / l : Vector3(0);
}

float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

float DeltaAngle(float current, float target) {
  // From 350 to 10, -340 repeats to 20; from 10 to 350, 340 becomes -20, the shorter way round.
  float d = Repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}

}  // namespace math
}  // namespace engine
