/*
 * Builds display texts from a number's decimal digits, reading the last ones to pick an ordinal
 * suffix and counting those left to place separators.
 */
#include "game/Extensions/QbIntegerExtensions.h"

namespace game {

std::string QbIntegerExtensions::ToStringWithSuffix(int num) {
  const std::string text = std::to_string(num);
  // Tested before the single digits; otherwise 11 would match the '1' case and become 11st.
  if (text.ends_with("11") || text.ends_with("12") || text.ends_with("13")) return text + "th";
  if (text.ends_with('1')) return text + "st";
  if (text.ends_with('2')) return text + "nd";
  if (text.ends_with('3')) return text + "rd";
  return text + "th";
}

std::string QbIntegerExtensions::ToDisplay(long long num) {
  // Digits of the magnitude, computed unsigned so the most negative value has one too.
  unsigned long long magnitude =
      num < 0 ? 0ull - static_cast<unsigned long long>(num) : static_cast<unsigned long long>(num);
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits remains: 1234567 gets one at index 1
    // (six left) and index 4 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return num < 0 ? "-" + out : out;
}

}  // namespace game
