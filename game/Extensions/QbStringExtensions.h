#pragma once
// Text helpers. Texts are UTF-8; letter cases change for ASCII letters only, so other characters (and the
// bytes of multibyte ones) pass through unchanged.
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace game {

class QbStringExtensions {
 public:
  // An HTML colour ("#RRGGBB" or "#RRGGBBAA"); transparent black when s does not parse.
  static engine::Color ToColor(std::string_view s);
  // The first character upper-cased, the rest unchanged; "" for "".
  static std::string ToCapitalize(std::string_view s);
  // A blank between every lower-case ASCII letter and a directly following upper-case one.
  static std::string AddSpacesToSentence(std::string_view s);
  // "MaxHealthValue" and "max health value" give "maxHealthValue": the words of AddSpacesToSentence(s)
  // (empty ones skipped), each with its first letter upper-cased, joined, then the first letter lower-cased.
  static std::string ToCamelCase(std::string_view s);
  // "MaxHealthValue" gives "Max health value": AddSpacesToSentence(s) lower-cased, first letter upper-cased.
  static std::string EnumToString(std::string_view s);
};

}  // namespace game
