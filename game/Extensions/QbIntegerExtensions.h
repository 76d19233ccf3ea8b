#pragma once
// Texts of whole numbers.
#include <string>

namespace game {

class QbIntegerExtensions {
 public:
  // The number with its English ordinal suffix: 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, 111th, -1st.
  static std::string ToStringWithSuffix(int num);
  // The number with thousands separators as written in US English, no decimals: 1,234,567.
  static std::string ToDisplay(long long num);
};

}  // namespace game
