/*
 * Reads and changes the material of one mesh renderer, skipping a null one. Replacing it sets the
 * shared material, while colour edits go through material().
 */
#include "game/Extensions/QbRendererExtensions.h"

#include "engine/Scene/MeshRenderer.h"

namespace game {

void QbRendererExtensions::ChangeAllMaterial(engine::MeshRenderer* renderer, engine::Material* m) {
  if (renderer) renderer->SetSharedMaterial(m);
}

float QbRendererExtensions::GetOpacity(const engine::MeshRenderer* renderer) {
  // Uses DrawnMaterial() because a mere read does not need the renderer's own copy.
  return renderer ? renderer->DrawnMaterial().color.a : 0.0f;
}

void QbRendererExtensions::SetOpacity(engine::MeshRenderer* renderer, float a) {
  if (renderer) renderer->material()->color.a = a;
}

void QbRendererExtensions::SetColor(engine::MeshRenderer* renderer, const engine::Color& color) {
  if (renderer) renderer->material()->color = color;
}

}  // namespace game
