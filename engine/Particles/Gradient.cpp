/*
 * Samples colour and alpha as separate channels through one template and joins them in Evaluate.
 * Sampling relies on keys sorted by time. SetKeys and a reading VisitFields restore that order
 * through Normalize.
 */
#include "engine/Particles/Gradient.h"

#include <algorithm>

namespace engine {

namespace {

// One channel of the gradient at t over keys sorted by time; value(key) reads the channel.
template <class Key, class Value, class Read>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value none, Read value) {
  if (keys.empty()) return none;
  if (t <= keys.front().time) return value(keys.front());
  if (t >= keys.back().time) return value(keys.back());
  // The tests above leave t strictly between the first and last key times, so the key found is
  // neither begin nor end and has a predecessor.
  auto it = std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, float x) { return k.time < x; });
  const Key& b = *it;
  if (mode == GradientMode::Fixed || b.time <= t) return value(b);
  const Key& a = *(it - 1);
  // The key before b has a time below t, so the divisor is positive. Keys at 0.2 and 0.6 with t =
  // 0.3 give s = 0.1 / 0.4 = 0.25.
  const float s = (t - a.time) / (b.time - a.time);
  return value(a) + (value(b) - value(a)) * s;
}

template <class Key>
void SortByTime(std::vector<Key>& keys) {
  for (Key& k : keys) k.time = math::Clamp01(k.time);
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

Gradient::Gradient()
    : colors{{0, Color::White()}, {1, Color::White()}}, alphas{{0, 1}, {1, 1}} {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys, GradientMode blendMode)
    : mode(blendMode) {
  SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  colors = std::move(colorKeys);
  alphas = std::move(alphaKeys);
  Normalize();
}

void Gradient::Normalize() {
  SortByTime(colors);
  SortByTime(alphas);
}

Color Gradient::Evaluate(float t) const {
  t = math::Clamp01(t);
  const glm::vec3 rgb = Sample(colors, t, mode, glm::vec3(1),
                               [](const GradientColorKey& k) { return glm::vec3(k.color.r, k.color.g, k.color.b); });
  const float a = Sample(alphas, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return {rgb.r, rgb.g, rgb.b, a};
}

void Gradient::VisitFields(FieldVisitor& v) {
  v.Field("colorKeys", colors);
  v.Field("alphaKeys", alphas);
  v.Field("mode", mode);
  // Keys just read may be unsorted or out of range; a writing walk changes nothing.
  if (v.IsReading()) Normalize();
}

}  // namespace engine
