/*
 * Loads a material's surface fields and duplicates them for renderers that need their own copy.
 */
#include "engine/Scene/Material.h"

#include "engine/ComponentRegistry.h"

namespace engine {

static const bool registered = RegisterDataAsset<Material>("Material");

void Material::VisitFields(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("texture", texture);
  v.Field("transparent", transparent);
}

// A new field must be added here too, or instances would keep its default.
void Material::CopyFrom(const Material& other) {
  name = other.name;
  color = other.color;
  texture = other.texture;
  transparent = other.transparent;
}

std::unique_ptr<Material> Material::MakeInstance() const {
  auto copy = std::make_unique<Material>();
  copy->CopyFrom(*this);
  // Must follow CopyFrom, which overwrites the name.
  copy->name = name + " (Instance)";
  return copy;
}

}  // namespace engine
