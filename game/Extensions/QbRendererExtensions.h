#pragma once
// Materials and colours of renderers. A renderer's material slots are its one material here; material edits
// go to the renderer's own copy (MeshRenderer::material), so shared materials stay as they are.
#include "engine/Math.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class QbRendererExtensions {
 public:
  // Puts m in every material slot of the renderer.
  static void ChangeAllMaterial(engine::MeshRenderer* renderer, engine::Material* m);
  // Alpha of the colour of the renderer's first material; 0 without a renderer.
  static float GetOpacity(const engine::MeshRenderer* renderer);
  // Alpha of the colour of every material of the renderer, red, green and blue kept.
  static void SetOpacity(engine::MeshRenderer* renderer, float a);
  static void SetColor(engine::MeshRenderer* renderer, const engine::Color& color);
};

}  // namespace game
