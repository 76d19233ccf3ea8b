/*
 * Turns a tween's normalised time into progress with closed formulas picked by a switch. The short
 * Evaluate fills in default parameters and forwards to the full one, which deals with the ends and
 * a bad period first, so the formulas see only t strictly between 0 and 1. The In and InOut forms
 * of the elastic and bounce curves are mirrored from one Out helper each. Nothing here keeps state
 * between calls.
 */
#include "engine/Tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Elastic oscillation around the arrival, as used by OutElastic (t in (0, 1)).
float OutElastic(float t, float amplitude, float period) {
  // s shifts the sine so that the curve starts at 0. With amplitude 1, s is a quarter period and
  // the sine begins at -1, which cancels the final + 1.
  float s;
  if (amplitude < 1) {
    // Below 1 the sine could not reach -1 at the start, and asin(1 / amplitude) would be NaN.
    amplitude = 1;
    s = period / 4;
  } else {
    s = period / (2 * kPi) * std::asin(1 / amplitude);
  }
  return amplitude * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / period) + 1;
}

}  // namespace

float Easing::DefaultOvershootOrAmplitude(Ease ease) {
  switch (ease) {
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
      return kDefaultOvershoot;
    default:
      return kDefaultAmplitude;
  }
}

float Easing::Evaluate(Ease ease, float t) {
  return Evaluate(ease, t, DefaultOvershootOrAmplitude(ease), kDefaultPeriod);
}

float Easing::Evaluate(Ease ease, float t, float p1, float period) {
  // The ends are returned outright because some formulas miss them: InExpo would give 2^-10, about
  // 0.001, at t = 0.
  if (!(t > 0)) return 0;  // NaN too
  if (t >= 1) return 1;
  // OutElastic divides by the period.
  if (period <= 0) period = kDefaultPeriod;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The InOut halves meet at 0.5. At t = 0.75 the second half gives 1 - 0.25 / 2 = 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    // Dips below 0 early on: with p1 = 1.70158, t = 0.5 gives about -0.088.
    case Ease::InBack: return (p1 + 1) * t * t * t - p1 * t * t;
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + (p1 + 1) * u * u * u + p1 * u * u;
    }
    case Ease::InOutBack: {
      const float s = p1 * 1.525f;
      return t < 0.5f ? (4 * t * t * ((s + 1) * 2 * t - s)) / 2
                      : ((2 * t - 2) * (2 * t - 2) * ((s + 1) * (t * 2 - 2) + s) + 2) / 2;
    }
    case Ease::InElastic: return 1 - OutElastic(1 - t, p1, period);
    case Ease::OutElastic: return OutElastic(t, p1, period);
    case Ease::InOutElastic:
      // Each half runs the Out curve at double speed, the first one mirrored: t = 0.25 uses
      // OutElastic(0.5).
      return t < 0.5f ? (1 - OutElastic(1 - 2 * t, p1, period)) / 2 : (1 + OutElastic(2 * t - 1, p1, period)) / 2;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached for a value outside the enum, which then behaves as Linear.
  return t;
}

const char* Easing::Name(Ease ease) {
  // Indexed by the enum's value, so the order must match the Ease declaration exactly.
  static const char* const names[] = {
      "Linear",    "InSine",    "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
      "InCubic",   "OutCubic",  "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
      "OutQuint",  "InOutQuint", "InExpo",    "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
      "InOutCirc", "InBack",    "OutBack",    "InOutBack",    "InElastic", "OutElastic", "InOutElastic",
      "InBounce",  "OutBounce", "InOutBounce"};
  const auto i = static_cast<size_t>(ease);
  return i < sizeof(names) / sizeof(names[0]) ? names[i] : "?";
}

}  // namespace engine
