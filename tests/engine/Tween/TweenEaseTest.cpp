/*
 * Compares the easing curves with known values. One table pairs each Ease with its progress at
 * half time, and a loop puts every row through the same start, end, midpoint and clamping checks.
 * A second test passes explicit overshoot and period values to see that they reach the curve.
 */
#include <gtest/gtest.h>

#include "engine/Tween/Ease.h"

namespace {

using engine::Ease;
using engine::Easing;

// Progress at t = 0.5 from the textbook formulas (default overshoot 1.70158, amplitude 1, period 0.3).
struct Case {
  Ease ease;
  float half;
};
const Case kCases[] = {
    {Ease::Linear, 0.5f},          {Ease::InSine, 0.2928932f},   {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},       {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},       {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},      {Ease::InQuart, 0.0625f},     {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},      {Ease::InQuint, 0.03125f},    {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},      {Ease::InExpo, 0.03125f},     {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},       {Ease::InCirc, 0.1339746f},   {Ease::OutCirc, 0.8660254f},
    {Ease::InOutCirc, 0.5f},       {Ease::InBack, -0.0876975f},  {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},       {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f},    {Ease::InBounce, 0.234375f},  {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

TEST(TweenEase, StartsAtZeroEndsAtOneAndPassesTheTextbookMidpoint) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(Easing::Name(c.ease));
    EXPECT_EQ(Easing::Evaluate(c.ease, 0), 0.0f);
    EXPECT_EQ(Easing::Evaluate(c.ease, 1), 1.0f);
    // InBack, for example, gives 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975: progress may leave
    // [0, 1] between the ends. The tolerance covers the rounded table values.
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.half, 2e-5f);
    // Outside [0, 1] the time is clamped.
    EXPECT_EQ(Easing::Evaluate(c.ease, -3), 0.0f);
    EXPECT_EQ(Easing::Evaluate(c.ease, 7), 1.0f);
  }
  // Relies on InOutBounce being the last enumerator: its value 30 plus 1 equals the 31 rows, so an
  // ease inserted before it without a row fails here.
  EXPECT_EQ(sizeof(kCases) / sizeof(kCases[0]), static_cast<size_t>(Ease::InOutBounce) + 1) << "every ease listed";
}

TEST(TweenEase, OvershootAndPeriodChangeTheCurve) {
  // An overshoot of 3 lifts the midpoint to 1 - 4 * 0.125 + 3 * 0.25 = 1.25, against about 1.088
  // with the default.
  EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.5f, 3.0f, 0.3f), Easing::Evaluate(Ease::OutBack, 0.5f));
  EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f, 0.0f, 0.3f), 0.875f, 1e-6f);  // no overshoot: OutCubic
  EXPECT_NE(Easing::Evaluate(Ease::OutElastic, 0.3f, 1.0f, 0.5f), Easing::Evaluate(Ease::OutElastic, 0.3f));
  EXPECT_EQ(Easing::kDefault, Ease::OutQuad);
}

}  // namespace
