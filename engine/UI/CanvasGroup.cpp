/*
 * Links a group to its object's RectTransform and decides interaction by walking from an object up
 * through its parents.
 */
#include "engine/UI/CanvasGroup.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/UI/RectTransform.h"

namespace engine::ui {

static const bool registered = RegisterComponent<CanvasGroup>("CanvasGroup");

void CanvasGroup::Awake() {
  RectTransform* rt = RectTransform::Of(gameObject);
  // The first group to wake keeps the link; AllowsInteraction still consults a second one on the
  // same object.
  if (!rt->group) rt->group = this;
}

void CanvasGroup::OnDestroy() {
  if (RectTransform* rt = RectTransform::Find(gameObject); rt && rt->group == this) rt->group = nullptr;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->ParentObject())
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->IsEnabled()) continue;
      // Tested before ignoreParentGroups, so a group with interactable false blocks even when it
      // ignores its parents.
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  return true;
}

void CanvasGroup::VisitFields(FieldVisitor& v) {
  v.Field("alpha", alpha);
  v.Field("interactable", interactable);
  v.Field("blocksRaycasts", blocksRaycasts);
  v.Field("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine::ui
