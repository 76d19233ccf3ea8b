#pragma once
// Shows a field only while the named bool field of its holder equals ShowWhenEqualToValue.
#include <string>

#include "fennick/ConditionalAttribute/QbShowAttribute.h"

namespace fennick {

class QbBoolShowAttribute final : public QbShowAttribute {
 public:
  std::string ConditionalSourceField;
  bool ShowWhenEqualToValue = true;

  QbBoolShowAttribute(std::string conditionalSourceField, bool showWhenEqualToValue)
      : QbBoolShowAttribute(std::move(conditionalSourceField), false, showWhenEqualToValue) {}
  QbBoolShowAttribute(std::string conditionalSourceField, bool isReadOnly, bool showWhenEqualToValue)
      : QbShowAttribute(isReadOnly),
        ConditionalSourceField(std::move(conditionalSourceField)),
        ShowWhenEqualToValue(showWhenEqualToValue) {}

  bool Holds(std::string_view ownerType, const QbFieldValues& values) const override;
};

}  // namespace fennick
