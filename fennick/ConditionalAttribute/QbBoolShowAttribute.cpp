/*
 * Judges a bool condition: an absent or non-bool source field holds, otherwise its value must
 * equal the wanted one.
 */
#include "fennick/ConditionalAttribute/QbBoolShowAttribute.h"

#include "fennick/ConditionalAttribute/QbFieldValues.h"

namespace fennick {

bool QbBoolShowAttribute::Holds(std::string_view, const QbFieldValues& values) const {
  const std::optional<bool> v = values.Bool(ConditionalSourceField);
  return !v || *v == ShowWhenEqualToValue;
}

}  // namespace fennick
