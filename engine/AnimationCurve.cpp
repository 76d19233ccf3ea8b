/*
 * Evaluates a float curve by finding the two keys around a time and joining them with a cubic; the
 * constructor and reading sort the keys for that search, so code that edits keys directly must
 * keep them in time order.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<CurveKey> k) : keys(std::move(k)) {
  std::stable_sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.t < b.t; });
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0, value, 0, 0}}); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero, so the slope is then 0.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().t) return keys.front().v;
  if (time >= keys.back().t) return keys.back().v;
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const CurveKey& k) { return t < k.t; });
  const CurveKey& b = *it;
  const CurveKey& a = *(it - 1);
  float dt = b.t - a.t;
  if (dt <= 0) return b.v;
  float s = (time - a.t) / dt;
  float s2 = s * s, s3 = s2 * s;
  // Tangents are slopes per unit of time, so they are scaled by dt to fit s in 0..1. Keys (0, 0)
  // and (2, 4) with slopes of 2 give 0.5 + 2 - 0.5 = 2 at time 1, which is on the straight line.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.v + h10 * dt * a.out + h01 * b.v + h11 * dt * b.in;
}

void AnimationCurve::VisitFields(FieldVisitor& f) {
  f.Field("keys", keys);
  if (f.IsReading())
    std::stable_sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.t < b.t; });
}

}  // namespace engine
