#pragma once
// Fades and locks a UI subtree: its alpha multiplies the opacity of every graphic below (groups multiply
// down the tree); interactable false makes every Selectable below non-interactable; blocksRaycasts false
// takes every graphic below out of hit tests. ignoreParentGroups starts afresh from this group.
#include "engine/Component.h"

namespace engine::ui {

class CanvasGroup final : public Component {
 public:
  float alpha = 1;  // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Whether the groups on an object and its ancestors allow interaction (disabled groups do not count).
  static bool AllowsInteraction(const GameObject* object);

  void VisitFields(FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace engine::ui
