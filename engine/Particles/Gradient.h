#pragma once
// A colour gradient over t in [0, 1]: colour keys give red, green and blue, alpha keys give alpha, each
// kept sorted by time. Outside its first and last keys a channel holds the end key's value; a gradient
// without colour keys is white, one without alpha keys opaque. Authored as
//   {"colorKeys": [{"t": 0, "c": [r, g, b]}, ...], "alphaKeys": [{"t": 0, "a": 1}, ...], "mode": 0}
// with mode 0 blending linearly between neighbouring keys and 1 stepping: at t, the value of the first key
// at or after t.
#include <vector>

#include "engine/FieldVisitor.h"
#include "engine/Math.h"

namespace engine {

struct GradientColorKey {
  float time = 0;  // 0..1
  Color color;     // its alpha is not used: alpha comes from the alpha keys
  void VisitFields(FieldVisitor& v) {
    v.Field("t", time);
    v.Field("c", color);
  }
};

struct GradientAlphaKey {
  float time = 0;  // 0..1
  float alpha = 1;
  void VisitFields(FieldVisitor& v) {
    v.Field("t", time);
    v.Field("a", alpha);
  }
};

enum class GradientMode { Blend = 0, Fixed = 1 };

class Gradient {
 public:
  // White and opaque from 0 to 1, as common engines start a gradient.
  Gradient();
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
           GradientMode mode = GradientMode::Blend);

  // Replaces the keys; times are clamped to [0, 1] and the keys sorted (ties keep their order).
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& colorKeys() const { return colors; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas; }

  GradientMode mode = GradientMode::Blend;

  // Colour at t (clamped to [0, 1]). Does not allocate.
  Color Evaluate(float t) const;

  void VisitFields(FieldVisitor& v);

 private:
  void Normalize();
  std::vector<GradientColorKey> colors;
  std::vector<GradientAlphaKey> alphas;
};

}  // namespace engine
