#pragma once
// The field is shown but cannot be edited.
#include "engine/FieldAttribute.h"

namespace fennick {

class QbReadOnlyAttribute final : public engine::FieldAttribute {};

}  // namespace fennick
