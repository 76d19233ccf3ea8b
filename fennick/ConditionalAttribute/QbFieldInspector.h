#pragma once
// Lists the fields of an object or record for tools, with how the inspector attributes attached to them
// (engine::FieldAttribute) have them shown: editable, read-only or hidden, and which picker edits them.
//
//   for (const QbInspectedField& f : QbFieldInspector::List(*config, "QBConfig")) ...
//
// Attributes combine: any show condition that fails hides the field (or locks it, for a read-only show
// attribute); a read-only attribute locks it. Only the holder's own top-level fields are judged: a record
// inside a list is listed by itself, with its own type name.
#include <string>
#include <string_view>
#include <vector>

#include "engine/JsonFieldReader.h"
#include "fennick/ConditionalAttribute/QbFieldValues.h"

namespace fennick {

enum class QbFieldDisplay { Editable, ReadOnly, Hidden };

struct QbInspectedField {
  std::string name;  // as engine::FieldLister names it
  std::string kind;
  QbFieldDisplay display = QbFieldDisplay::Editable;
  bool tagPicker = false;           // edited through the tag picker
  bool sortingLayerPicker = false;  // edited through the sorting-layer picker
};

class QbFieldInspector {
 public:
  template <class Holder>
  static std::vector<QbInspectedField> List(Holder& holder, std::string_view ownerType) {
    engine::FieldLister lister;
    holder.VisitFields(lister);
    QbFieldValues values;
    holder.VisitFields(values);
    std::vector<QbInspectedField> out;
    for (const engine::FieldLister::Entry& e : lister.entries)
      out.push_back(Inspect(ownerType, e.name, e.kind, values));
    return out;
  }

  // How one field of a holder of that type with these values is shown.
  static QbFieldDisplay Display(std::string_view ownerType, std::string_view field, const QbFieldValues& values);

 private:
  static QbInspectedField Inspect(std::string_view ownerType, const std::string& field, const std::string& kind,
                                  const QbFieldValues& values);
};

}  // namespace fennick
