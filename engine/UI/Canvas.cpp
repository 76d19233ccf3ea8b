/*
 * Ties a canvas's enabled state to its world's UIScreen: enabling adds it, disabling removes it,
 * and Awake asks for the object's RectTransform. Only renderMode and sortingOrder go through
 * VisitFields; scale, root flag and graphics list are results of layout.
 */
#include "engine/UI/Canvas.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIRenderer.h"
#include "engine/UI/UIScreen.h"

namespace engine::ui {

static const bool registered = RegisterComponent<Canvas>("Canvas");

void Canvas::Awake() { RectTransform::Of(gameObject); }

void Canvas::OnEnable() {
  World& world = *gameObject->world;
  UIScreen::Of(world).Add(this);
  // A canvas brings the systems that feed it input and draw it.
  EventSystem::Of(world);
  UIRenderer::Of(world);
}

void Canvas::OnDisable() { UIScreen::Of(*gameObject->world).Remove(this); }

void Canvas::VisitFields(FieldVisitor& v) {
  v.Field("renderMode", renderMode);
  v.Field("sortingOrder", sortingOrder);
}

}  // namespace engine::ui
