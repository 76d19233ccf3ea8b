#include <gtest/gtest.h>

#include "engine/AnimationCurve.h"

namespace {

TEST(AnimationCurve, EvaluatesKeysSegmentsAndClampsOutside) {
  engine::AnimationCurve line = engine::AnimationCurve::Linear(0, 0, 1, 2);
  struct Case {
    float t, expected;
  };
  for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.25f, 0.5f}, Case{0.5f, 1}, Case{1, 2}, Case{3, 2}})
    EXPECT_NEAR(line.Evaluate(c.t), c.expected, 1e-5f) << "t = " << c.t;
  // Flat tangents ease in and out: halfway is the midpoint, a quarter is below the straight line.
  engine::AnimationCurve eased({{0, 0, 0, 0}, {1, 1, 0, 0}});
  EXPECT_NEAR(eased.Evaluate(0.5f), 0.5f, 1e-5f);
  EXPECT_LT(eased.Evaluate(0.25f), 0.25f);
  EXPECT_EQ(engine::AnimationCurve().Evaluate(0.3f), 0);
  EXPECT_EQ(engine::AnimationCurve::Constant(0.7f).Evaluate(5), 0.7f);
}

}  // namespace
