#pragma once
// The one seedable random generator of the game (xoshiro128**). Every random pick goes through it, so a
// seeded run repeats exactly.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float uniform over the closed range [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Float uniform over [0, 1].
  static float Value();
  static uint32_t NextUInt();

 private:
  static uint32_t state[4];
};

}  // namespace engine
