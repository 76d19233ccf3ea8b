/*
 * Tests a flags field against a list of bit masks, any one of which is enough.
 */
#include "fennick/ConditionalAttribute/QbFlagShowAttribute.h"

#include "fennick/ConditionalAttribute/QbFieldValues.h"

namespace fennick {

bool QbFlagShowAttribute::Holds(std::string_view, const QbFieldValues& values) const {
  const std::optional<long long> v = values.Integer(ConditionalSourceField);
  if (!v) return true;
  // A field of 6 matches 2 but not 3, since 6 & 3 is 2. Zero needs its own test because the mask
  // test would accept every field.
  for (int flags : ShowWhenEqualToValues)
    if (flags == 0 ? *v == 0 : (*v & flags) == flags) return true;
  return false;
}

}  // namespace fennick
