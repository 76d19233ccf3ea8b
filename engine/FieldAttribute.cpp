/*
 * Holds one process-wide table from owner type and field name to the attributes attached there;
 * Attach appends to an entry, and Of copies out raw pointers that the table keeps owning.
 */
#include "engine/FieldAttribute.h"

#include <map>
#include <utility>

namespace engine {

namespace {

using Table =
    std::map<std::pair<std::string, std::string>, std::vector<std::shared_ptr<const FieldAttribute>>, std::less<>>;

// Filled by static initialisers of other translation units: made on first use.
Table& Attributes() {
  static Table table;
  return table;
}

}  // namespace

void FieldAttribute::Attach(std::string_view ownerType, std::string_view field,
                            std::shared_ptr<const FieldAttribute> attribute) {
  // A null attribute is dropped, so Of never hands out null pointers.
  if (attribute) Attributes()[{std::string(ownerType), std::string(field)}].push_back(std::move(attribute));
}

std::vector<const FieldAttribute*> FieldAttribute::Of(std::string_view ownerType, std::string_view field) {
  std::vector<const FieldAttribute*> out;
  // Unlike the operator[] in Attach, find adds no empty entry for an unknown field.
  auto it = Attributes().find(std::pair<std::string, std::string>(ownerType, field));
  if (it != Attributes().end())
    for (const auto& a : it->second) out.push_back(a.get());
  return out;
}

}  // namespace engine
