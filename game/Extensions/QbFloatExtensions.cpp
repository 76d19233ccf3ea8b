#include "game/Extensions/QbFloatExtensions.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace game {

namespace {

// At least two digits, the sign before them.
std::string TwoDigits(int64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%02lld", v < 0 ? "-" : "", static_cast<long long>(v < 0 ? -v : v));
  return buf;
}

}  // namespace

std::string QbFloatExtensions::ToStringTime(float seconds) {
  // Whole seconds; beyond the range of the count (or NaN) the nearest end, or 0.
  const double t = std::trunc(static_cast<double>(seconds));
  const int64_t s = std::isnan(t)  ? 0
                    : t >= 9.2e18  ? INT64_MAX
                    : t <= -9.2e18 ? INT64_MIN + 1
                                   : static_cast<int64_t>(t);
  return TwoDigits(s / 60) + ":" + TwoDigits(s % 60);
}

}  // namespace game
