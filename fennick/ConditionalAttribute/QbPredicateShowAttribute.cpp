/*
 * Keeps the predicates in one table keyed by owner type and name. Holds searches it on each call,
 * so a predicate may be defined after the attribute that names it.
 */
#include "fennick/ConditionalAttribute/QbPredicateShowAttribute.h"

#include <map>
#include <utility>

namespace fennick {

namespace {

using Table = std::map<std::pair<std::string, std::string>, QbPredicateShowAttribute::PredicateFn, std::less<>>;

// Built on first use, so Define also works from other sources' static initialisers.
Table& Predicates() {
  static Table table;
  return table;
}

}  // namespace

void QbPredicateShowAttribute::Define(std::string_view ownerType, std::string_view name, PredicateFn predicate) {
  // A second definition under the same key replaces the first.
  Predicates()[{std::string(ownerType), std::string(name)}] = std::move(predicate);
}

bool QbPredicateShowAttribute::Holds(std::string_view ownerType, const QbFieldValues& values) const {
  auto it = Predicates().find(std::pair<std::string, std::string>(ownerType, Predicate));
  return it == Predicates().end() || !it->second || it->second(values);
}

}  // namespace fennick
