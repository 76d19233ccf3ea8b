#pragma once
// Base of the attributes that show a field only while a condition on its holder holds; while it does not,
// the field is hidden, or shown read-only when IsReadOnly is set.
#include <string>
#include <string_view>

#include "engine/FieldAttribute.h"

namespace fennick {

class QbFieldValues;

class QbShowAttribute : public engine::FieldAttribute {
 public:
  bool IsReadOnly = false;

  // Whether the condition holds for a holder of type ownerType with these values. A condition on a field
  // (or predicate) the holder does not have holds, so a misnamed condition never hides data.
  virtual bool Holds(std::string_view ownerType, const QbFieldValues& values) const = 0;

 protected:
  explicit QbShowAttribute(bool isReadOnly) : IsReadOnly(isReadOnly) {}
};

}  // namespace fennick
