#pragma once
// Polynomial easing functions of t in [0, 1], each 0 at t = 0 and 1 at t = 1. The in-out forms switch to
// their second half at t = 0.5.
namespace game {

class UtilsEase {
 public:
  static float InQuad(float t) { return t * t; }
  static float OutQuad(float t) { return t * (2 - t); }
  static float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : (4 - 2 * t) * t - 1; }
  static float InCubic(float t) { return t * t * t; }
  static float OutCubic(float t) { return (t - 1) * (t - 1) * (t - 1) + 1; }
  static float InOutCubic(float t) { return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1; }
  static float InQuart(float t) { return t * t * t * t; }
  static float OutQuart(float t) { return 1 - Pow4(t - 1); }
  static float InOutQuart(float t) { return t < 0.5f ? 8 * Pow4(t) : 1 - 8 * Pow4(t - 1); }
  static float InQuint(float t) { return Pow4(t) * t; }
  static float OutQuint(float t) { return Pow4(t - 1) * (t - 1) + 1; }
  static float InOutQuint(float t) { return t < 0.5f ? 16 * Pow4(t) * t : 16 * Pow4(t - 1) * (t - 1) + 1; }

 private:
  static float Pow4(float x) { return x * x * x * x; }
};

}  // namespace game
