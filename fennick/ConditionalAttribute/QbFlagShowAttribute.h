#pragma once
// Shows a field only while the named flags field of its holder has every bit of one of the values set (a
// value of 0 matches a field of 0).
#include <string>
#include <vector>

#include "fennick/ConditionalAttribute/QbShowAttribute.h"

namespace fennick {

class QbFlagShowAttribute final : public QbShowAttribute {
 public:
  std::string ConditionalSourceField;
  std::vector<int> ShowWhenEqualToValues;

  QbFlagShowAttribute(std::string conditionalSourceField, std::vector<int> values)
      : QbFlagShowAttribute(std::move(conditionalSourceField), false, std::move(values)) {}
  QbFlagShowAttribute(std::string conditionalSourceField, bool isReadOnly, std::vector<int> values)
      : QbShowAttribute(isReadOnly),
        ConditionalSourceField(std::move(conditionalSourceField)),
        ShowWhenEqualToValues(std::move(values)) {}

  bool Holds(std::string_view ownerType, const QbFieldValues& values) const override;
};

}  // namespace fennick
