/*
 * Produces random numbers from one shared 128-bit state. InitState spreads a seed over that state,
 * NextUInt advances it, and the integer and float picks draw from NextUInt, so an extra call
 * anywhere shifts all later results.
 */
#include "engine/Random.h"

#include <algorithm>

namespace engine {

uint32_t Random::state[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};

namespace {
// Advances x as well as returning a mixed value, so two calls in a row give different halves of
// the state.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// k must be 1 to 31; 0 would shift by 32, which is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::InitState(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix(x), b = SplitMix(x);
  state[0] = static_cast<uint32_t>(a);
  state[1] = static_cast<uint32_t>(a >> 32);
  state[2] = static_cast<uint32_t>(b);
  state[3] = static_cast<uint32_t>(b >> 32);
  // From an all-zero state NextUInt would return 0 for ever.
  if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;
}

uint32_t Random::NextUInt() {
  const uint32_t result = Rotl(state[1] * 5, 7) * 9;
  const uint32_t t = state[1] << 9;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = Rotl(state[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // At most 2^32 - 1 values, so the span fits 32 bits.
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Lemire's multiply-and-reject keeps the pick unbiased; the threshold is 2^32 mod span.
  uint64_t m = static_cast<uint64_t>(NextUInt()) * span;
  uint32_t low = static_cast<uint32_t>(m);
  // The pick is the high half of m. For span 6 the threshold is 4, so low values 0 to 3 are drawn
  // again; a low of span or more skips the division.
  if (low < span) {
    const uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<uint64_t>(NextUInt()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  // Added in 64 bits because the offset can exceed the int range.
  return static_cast<int>(minInclusive + static_cast<int64_t>(m >> 32));
}

// The divisor rounds to 2^32 as a float, and so do the largest draws, which is how exactly 1 can
// come out.
float Random::Value() { return static_cast<float>(NextUInt()) / 4294967295.0f; }

float Random::Range(float minInclusive, float maxInclusive) {
  const float v = Value();
  if (v >= 1.0f) return maxInclusive;
  // The sum may round a step past an end; the pick stays inside the range.
  const float r = minInclusive + (maxInclusive - minInclusive) * v;
  // Ordering the bounds lets callers pass them reversed.
  return std::clamp(r, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

}  // namespace engine
