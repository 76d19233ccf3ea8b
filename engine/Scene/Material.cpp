/*
 * Lists a material's fields for visitors and copies one material onto another; the texture travels
 * as a path, so copies share the file it names.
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

void Material::CopyFrom(const Material& other) {
  name = other.name;
  color = other.color;
  texture = other.texture;
  transparent = other.transparent;
}

}  // namespace engine
