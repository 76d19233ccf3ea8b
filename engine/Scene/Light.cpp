/*
 * Keeps a light listed with its world's scene renderer while it is enabled; when SceneRenderer::Of
 * yields none, the light simply stays unlisted.
 */
#include "engine/Scene/Light.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Scene/SceneRenderer.h"

namespace engine {

static const bool registered = RegisterComponent<Light>("Light");

void Light::VisitFields(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("intensity", intensity);
  v.Field("ambientColor", ambientColor);
}

void Light::OnEnable() {
  if (SceneRenderer* scene = SceneRenderer::Of(*gameObject->world)) scene->AddLight(this);
}

void Light::OnDisable() {
  // Looks the renderer up without Of, and a missing one leaves nothing to undo.
  if (auto* s = gameObject->world->GetSystem<SceneRenderer>()) s->RemoveLight(this);
}

}  // namespace engine
