#pragma once
// Shows a field only while the named enumeration field of its holder has one of the values. Enumerations
// are stored as integers, so the values are their decimal texts ("2").
#include <string>
#include <vector>

#include "fennick/ConditionalAttribute/QbShowAttribute.h"

namespace fennick {

class QbEnumShowAttribute final : public QbShowAttribute {
 public:
  std::string ConditionalSourceField;
  std::vector<std::string> ShowWhenEqualToValues;

  QbEnumShowAttribute(std::string conditionalSourceField, std::vector<std::string> values)
      : QbEnumShowAttribute(std::move(conditionalSourceField), false, std::move(values)) {}
  QbEnumShowAttribute(std::string conditionalSourceField, bool isReadOnly, std::vector<std::string> values)
      : QbShowAttribute(isReadOnly),
        ConditionalSourceField(std::move(conditionalSourceField)),
        ShowWhenEqualToValues(std::move(values)) {}

  bool Holds(std::string_view ownerType, const QbFieldValues& values) const override;
};

}  // namespace fennick
