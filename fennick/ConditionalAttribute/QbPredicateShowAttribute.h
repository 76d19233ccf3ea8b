#pragma once
// Shows a field only while a named predicate of its holder's type holds. Predicates are defined beside the
// type they judge: `QbPredicateShowAttribute::Define("QBConfig", "HasBanners", [](const QbFieldValues& v) {...})`.
#include <functional>
#include <string>
#include <string_view>

#include "fennick/ConditionalAttribute/QbShowAttribute.h"

namespace fennick {

class QbPredicateShowAttribute final : public QbShowAttribute {
 public:
  using PredicateFn = std::function<bool(const QbFieldValues& values)>;

  std::string Predicate;  // the predicate's name; one that is not defined holds

  explicit QbPredicateShowAttribute(std::string predicate, bool isReadOnly = false)
      : QbShowAttribute(isReadOnly), Predicate(std::move(predicate)) {}

  static void Define(std::string_view ownerType, std::string_view name, PredicateFn predicate);

  bool Holds(std::string_view ownerType, const QbFieldValues& values) const override;
};

}  // namespace fennick
