#pragma once
// Base of the attributes that tools attach to serialised fields (how a field is shown or edited), and their
// table: attributes are attached by the owner's type name and the field's name, since C++ has no reflection.
// Nothing in the game reads them; the field listers of tools do.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FieldAttribute {
 public:
  virtual ~FieldAttribute() = default;

  // Attaches an attribute to a field of a type (several per field, in the order attached).
  static void Attach(std::string_view ownerType, std::string_view field,
                     std::shared_ptr<const FieldAttribute> attribute);
  // The attributes of a field, in the order attached; empty when it has none.
  static std::vector<const FieldAttribute*> Of(std::string_view ownerType, std::string_view field);
};

}  // namespace engine
