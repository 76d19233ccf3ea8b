#pragma once
// A float curve of keys (time, value, in/out tangents) evaluated with cubic Hermite segments, clamped
// outside its keys. Authored as {"keys": [{"t": 0, "v": 0, "in": 0, "out": 0}, ...]}; tangents default to 0.
#include <vector>

#include "engine/FieldVisitor.h"

namespace engine {

struct CurveKey {
  float t = 0;
  float v = 0;
  float in = 0;   // slope arriving at the key
  float out = 0;  // slope leaving the key
  void VisitFields(FieldVisitor& f) {
    f.Field("t", t);
    f.Field("v", v);
    f.Field("in", in);
    f.Field("out", out);
  }
};

class AnimationCurve {
 public:
  std::vector<CurveKey> keys;

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<CurveKey> k);
  static AnimationCurve Constant(float value);
  // Straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);

  // 0 for an empty curve.
  float Evaluate(float time) const;
  void VisitFields(FieldVisitor& f);
};

}  // namespace engine
