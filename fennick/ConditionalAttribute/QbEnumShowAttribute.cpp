/*
 * Tests an integer field against a list of decimal texts.
 */
#include "fennick/ConditionalAttribute/QbEnumShowAttribute.h"

#include <algorithm>

#include "fennick/ConditionalAttribute/QbFieldValues.h"

namespace fennick {

bool QbEnumShowAttribute::Holds(std::string_view, const QbFieldValues& values) const {
  const std::optional<long long> v = values.Integer(ConditionalSourceField);
  if (!v) return true;
  const std::string text = std::to_string(*v);
  // The text must match exactly: a stored 2 matches "2" but not "02". An empty list matches
  // nothing.
  return std::find(ShowWhenEqualToValues.begin(), ShowWhenEqualToValues.end(), text) != ShowWhenEqualToValues.end();
}

}  // namespace fennick
