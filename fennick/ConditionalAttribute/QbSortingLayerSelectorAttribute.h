#pragma once
// The field is edited through a picker of the sorting layers.
#include "engine/FieldAttribute.h"

namespace fennick {

class QbSortingLayerSelectorAttribute final : public engine::FieldAttribute {};

}  // namespace fennick
