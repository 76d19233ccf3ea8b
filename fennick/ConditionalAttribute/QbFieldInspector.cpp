/*
 * Reduces the attributes attached to a field to one display state and two picker flags. Inspect
 * takes the state from Display, then walks the same attributes again for the pickers, because
 * Display stops early at a hiding condition.
 */
#include "fennick/ConditionalAttribute/QbFieldInspector.h"

#include "engine/FieldAttribute.h"
#include "fennick/ConditionalAttribute/QbReadOnlyAttribute.h"
#include "fennick/ConditionalAttribute/QbShowAttribute.h"
#include "fennick/ConditionalAttribute/QbSortingLayerSelectorAttribute.h"
#include "fennick/ConditionalAttribute/QbTagSelectorAttribute.h"

namespace fennick {

QbFieldDisplay QbFieldInspector::Display(std::string_view ownerType, std::string_view field,
                                         const QbFieldValues& values) {
  QbFieldDisplay display = QbFieldDisplay::Editable;
  for (const engine::FieldAttribute* a : engine::FieldAttribute::Of(ownerType, field)) {
    if (dynamic_cast<const QbReadOnlyAttribute*>(a)) {
      // The state only moves from Editable towards Hidden, so the order of the attributes does not
      // change the result.
      if (display == QbFieldDisplay::Editable) display = QbFieldDisplay::ReadOnly;
    } else if (const auto* show = dynamic_cast<const QbShowAttribute*>(a); show && !show->Holds(ownerType, values)) {
      // Hidden outranks a lock found earlier, and no later attribute could alter it, so the loop
      // ends here.
      if (!show->IsReadOnly) return QbFieldDisplay::Hidden;
      display = QbFieldDisplay::ReadOnly;
    }
  }
  return display;
}

QbInspectedField QbFieldInspector::Inspect(std::string_view ownerType, const std::string& field,
                                           const std::string& kind, const QbFieldValues& values) {
  QbInspectedField f{field, kind};
  f.display = Display(ownerType, field, values);
  for (const engine::FieldAttribute* a : engine::FieldAttribute::Of(ownerType, field)) {
    // With several tag attributes on one field, the last one decides.
    if (const auto* tag = dynamic_cast<const QbTagSelectorAttribute*>(a)) f.tagPicker = !tag->UseDefaultTagFieldDrawer;
    if (dynamic_cast<const QbSortingLayerSelectorAttribute*>(a)) f.sortingLayerPicker = true;
  }
  return f;
}

}  // namespace fennick
