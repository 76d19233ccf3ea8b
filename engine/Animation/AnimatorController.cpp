/*
 * Turns blend parameters into one weight per motion and passes the controller's data through field
 * visitors. Reading a 1D tree sorts its motions by threshold, and Weights relies on that order to
 * find the neighbours of x.
 */
#include "engine/Animation/AnimatorController.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"

namespace engine {

static const bool registered = RegisterDataAsset<AnimatorController>("AnimatorController");

void BlendTree::Weights(float x, float y, std::vector<float>& out) const {
  const size_t n = motions.size();
  out.assign(n, 0.0f);
  if (n == 0) return;
  if (type == BlendType::OneD) {
    if (x <= motions.front().threshold) {
      out.front() = 1;
      return;
    }
    // The first segment whose upper end reaches x holds it. With thresholds 0, 1, 3 and x = 2, the
    // second segment gives u = 0.5 and weights 0, 0.5, 0.5.
    for (size_t i = 0; i + 1 < n; ++i) {
      const float a = motions[i].threshold, b = motions[i + 1].threshold;
      if (x > b) continue;
      const float u = b > a ? (x - a) / (b - a) : 1.0f;
      out[i] = 1 - u;
      out[i + 1] = u;
      return;
    }
    out.back() = 1;
    return;
  }
  const Vector2 p(x, y);
  float sum = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vector2 pi = motions[i].position;
    float h = 1;
    for (size_t j = 0; j < n; ++j) {
      const Vector2 band = motions[j].position - pi;
      const float length2 = glm::dot(band, band);
      // A motion at the same place has a zero-length band, which would divide by zero below.
      if (j == i || length2 <= 0) continue;
      // With motions at (0, 0) and (0, 1) and p = (0, 0.25), the weights are 0.75 and 0.25.
      h = std::min(h, math::Clamp01(1 - glm::dot(p - pi, band) / length2));
    }
    out[i] = h;
    sum += h;
  }
  if (sum > 0) {
    for (float& w : out) w /= sum;
    return;
  }
  // Outside every band (only when motions share a place): the nearest plays.
  size_t nearest = 0;
  for (size_t i = 1; i < n; ++i)
    if (glm::distance(p, motions[i].position) < glm::distance(p, motions[nearest].position)) nearest = i;
  out[nearest] = 1;
}

void BlendTree::VisitFields(FieldVisitor& f) {
  f.Field("type", type);
  f.Field("parameterX", parameterX);
  f.Field("parameterY", parameterY);
  f.Field("motions", motions);
  // The type field must be read before this test; motions with equal thresholds keep their
  // authored order.
  if (f.IsReading() && type == BlendType::OneD)
    std::stable_sort(motions.begin(), motions.end(),
                     [](const BlendMotion& a, const BlendMotion& b) { return a.threshold < b.threshold; });
}

// The first of several states with the same name wins; -1 means none matches.
int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

void AnimatorController::VisitFields(FieldVisitor& f) {
  f.Field("parameters", parameters);
  f.Field("states", states);
  f.Field("defaultState", defaultState);
  f.Field("transitions", transitions);
}

}  // namespace engine
