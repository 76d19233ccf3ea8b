#pragma once
// Easing curves: map the normalised time t in [0, 1] of a tween to its progress. Every curve gives exactly 0
// at t = 0 and exactly 1 at t = 1, so a tween lands on its end value; Back and Elastic overshoot in between.
//
// The default ease of a tween is OutQuad (fast start, gentle arrival). A Sequence's own timeline is Linear
// by default; the tweens inside it keep their own eases.
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,        // overshoot (default 1.70158): how far past the ends the curve swings
  InElastic, OutElastic, InOutElastic,  // amplitude (default 1) and period (default 0.3, in units of t)
  InBounce, OutBounce, InOutBounce,
};

class Easing {
 public:
  static constexpr Ease kDefault = Ease::OutQuad;
  static constexpr float kDefaultOvershoot = 1.70158f;
  static constexpr float kDefaultAmplitude = 1.0f;
  static constexpr float kDefaultPeriod = 0.3f;

  // Progress at normalised time t (clamped to [0, 1]) with the default overshoot, amplitude and period.
  static float Evaluate(Ease ease, float t);
  // overshootOrAmplitude: the overshoot of the Back curves, the amplitude of the Elastic ones (ignored by the
  // others); period: the period of the Elastic curves.
  static float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period);
  // The parameter Evaluate uses when none is given: the overshoot for Back curves, the amplitude otherwise.
  static float DefaultOvershootOrAmplitude(Ease ease);
  // "OutQuad" and so on; "?" for a value outside the enum.
  static const char* Name(Ease ease);
};

}  // namespace engine
