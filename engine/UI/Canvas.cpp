/*
 * Ties a canvas's membership in its world's UIScreen to its enabled state, so a disabled canvas is
 * unknown there; the fields visited are the two set by users, not the results of layout.
 */
#include "engine/UI/Canvas.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIScreen.h"

namespace engine::ui {

static const bool registered = RegisterComponent<Canvas>("Canvas");

void Canvas::Awake() { RectTransform::Of(gameObject); }

void Canvas::OnEnable() {
  UIScreen::Of(*gameObject->world).Add(this);
}

void Canvas::OnDisable() { UIScreen::Of(*gameObject->world).Remove(this); }

void Canvas::VisitFields(FieldVisitor& v) {
  v.Field("renderMode", renderMode);
  v.Field("sortingOrder", sortingOrder);
}

}  // namespace engine::ui
