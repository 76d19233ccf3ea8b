// The seedable generator: repeatable runs and the bounds of its ranges.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/Random.h"

namespace {

using engine::Random;

// Seeds the shared generator, then mixes integer, float and unit draws, so a repeat has to match
// across all three kinds. A double holds each int and float exactly, which lets the callers
// compare whole runs with ==.
std::vector<double> Draws(uint64_t seed) {
  Random::InitState(seed);
  std::vector<double> out;
  for (int i = 0; i < 50; ++i) {
    out.push_back(Random::Range(0, 1000));
    out.push_back(Random::Range(-1.0f, 1.0f));
    out.push_back(Random::Value());
  }
  return out;
}

TEST(Random, ASeededRunRepeatsExactly) {
  EXPECT_EQ(Draws(42), Draws(42));
  EXPECT_NE(Draws(42), Draws(43));
  EXPECT_EQ(Draws(0), Draws(0)) << "seed 0 is a seed like any other";
}

TEST(Random, IntegerRangesIncludeMinAndExcludeMax) {
  struct Case {
    int min, max;
  };
  // The last two rows guard the integer limits: INT_MIN to INT_MAX spans 2^32 - 1 values, more
  // than an int can hold.
  const Case cases[] = {{0, 3}, {-2, 2}, {5, 6}, {-1000000, 1000000}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
  Random::InitState(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    int lowest = INT_MAX, highest = INT_MIN;
    for (int i = 0; i < 20000; ++i) {
      int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    // The span is computed in 64 bits because INT_MAX - INT_MIN overflows an int. Only spans of up
    // to 4 values are sure in practice to show both ends in 20000 draws; {0, 3} must give 0 and 2.
    if (static_cast<int64_t>(c.max) - c.min <= 4) {
      EXPECT_EQ(lowest, c.min);
      EXPECT_EQ(highest, c.max - 1);
    }
  }
  EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its min";
  // A reversed range gives its first argument, like an empty one.
  EXPECT_EQ(Random::Range(9, 3), 9);
}

TEST(Random, IntegerPicksAreEvenlySpread) {
  Random::InitState(11);
  std::map<int, int> counts;
  for (int i = 0; i < 70000; ++i) ++counts[Random::Range(0, 7)];
  ASSERT_EQ(counts.size(), 7u);
  // 70000 draws over 7 values average 10000 each. The standard deviation is about 93, so 500
  // leaves more than five of them.
  for (auto [value, n] : counts) EXPECT_NEAR(n, 10000, 500) << value;
}

TEST(Random, FloatRangesAreClosedAtBothEnds) {
  struct Case {
    float min, max;
  };
  // Includes a reversed range and one with equal ends, so the bounds below are sorted before
  // comparing.
  const Case cases[] = {{0, 1}, {-5.7f, -0.1f}, {0.1f, 0.3f}, {100.1f, 200.3f}, {3, 1}, {2, 2}};
  Random::InitState(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    for (int i = 0; i < 20000; ++i) {
      float v = Random::Range(c.min, c.max);
      ASSERT_GE(v, std::min(c.min, c.max));
      ASSERT_LE(v, std::max(c.min, c.max));
    }
  }
  // This seed's first draw is within 2^-29 of the top: Value() rounds to exactly 1, and a range must then
  // give exactly its max, never a rounding step beyond it.
  constexpr uint64_t kTopSeed = 50179662;
  Random::InitState(kTopSeed);
  EXPECT_EQ(Random::Value(), 1.0f);
  for (const Case& c : cases) {
    // Each draw advances the generator, so every case must seed again to get that top draw. For
    // {3, 1} the expected result is 1, the second argument, not the larger one.
    Random::InitState(kTopSeed);
    EXPECT_EQ(Random::Range(c.min, c.max), c.max) << c.min << ".." << c.max;
  }
}

}  // namespace
