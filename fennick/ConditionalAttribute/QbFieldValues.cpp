/*
 * Typed lookups into the visited values. The stored type must match exactly and nothing is
 * converted, so Integer gives nullopt for a bool or float field.
 */
#include "fennick/ConditionalAttribute/QbFieldValues.h"

namespace fennick {

std::optional<bool> QbFieldValues::Bool(std::string_view name) const {
  auto it = values.find(name);
  if (it == values.end() || !std::holds_alternative<bool>(it->second)) return std::nullopt;
  return std::get<bool>(it->second);
}

std::optional<long long> QbFieldValues::Integer(std::string_view name) const {
  auto it = values.find(name);
  if (it == values.end() || !std::holds_alternative<long long>(it->second)) return std::nullopt;
  return std::get<long long>(it->second);
}

}  // namespace fennick
