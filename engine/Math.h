#pragma once
// Math types of the engine over glm. Convention: left-handed, +X right, +Y up, +Z forward; angles in
// degrees at the API, Euler rotations applied Z, then X, then Y (roll, pitch, yaw).
#include <optional>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}
  glm::vec4 ToVec4() const { return {r, g, b, a}; }
  static Color FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
  bool operator==(const Color&) const = default;
  static Color Lerp(const Color& a, const Color& b, float t);
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // An HTML colour "#RRGGBB" (alpha 1) or "#RRGGBBAA", hex digits of either case; nullopt otherwise.
  static std::optional<Color> FromHtml(std::string_view text);
};

namespace math {

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

inline Vector3 Forward() { return {0, 0, 1}; }
inline Vector3 Right() { return {1, 0, 0}; }
inline Vector3 Up() { return {0, 1, 0}; }

Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
// Euler angles in degrees, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward is along forward and whose up is as close as possible to up.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = {0, 1, 0});
// Rotates from towards to by at most maxDegrees.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
// Angle in degrees between two vectors (0 when either is zero).
float Angle(const Vector3& a, const Vector3& b);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
float MoveTowards(float current, float target, float maxDelta);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
// Critically damped smoothing toward target; velocity carries between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime);
// Magnitude of v clamped to maxLength.
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 Normalized(const Vector3& v);  // zero stays zero
float Repeat(float t, float length);
float DeltaAngle(float current, float target);

}  // namespace math
}  // namespace engine
