#pragma once
// Texts of durations.
#include <string>

namespace game {

class QbFloatExtensions {
 public:
  // Minutes and seconds of the whole seconds (truncated toward zero) as "mm:ss", each part at least two
  // digits: 125.9 gives "02:05", 3600 "60:00", and a negative time shows both parts negative: -125 "-02:-05".
  static std::string ToStringTime(float seconds);
};

}  // namespace game
