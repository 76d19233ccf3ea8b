/*
 * Copies textures, either from their readable pixels or by way of a render target, and replaces
 * one colour by another. Only DuplicateReadable uploads its result; after the other two the caller
 * must call Apply to show the change.
 */
#include "game/Extensions/QbTexture2DExtensions.h"

#include "engine/Scene/Graphics.h"
#include "engine/Scene/RenderTexture.h"

namespace game {

using engine::Texture2D;

std::shared_ptr<Texture2D> QbTexture2DExtensions::Duplicate(const Texture2D& texture) {
  auto copy = std::make_shared<Texture2D>(texture.width(), texture.height());
  std::vector<engine::Color> pixels = texture.GetPixels();  // logs when the source is not readable
  if (!pixels.empty()) copy->SetPixels(pixels);
  return copy;
}

std::shared_ptr<Texture2D> QbTexture2DExtensions::DuplicateReadable(const Texture2D& texture) {
  engine::RenderTexture* temporary = engine::RenderTexture::GetTemporary(texture.width(), texture.height(), 0, true);
  engine::Graphics::Blit(texture, *temporary);
  engine::RenderTexture* previous = engine::RenderTexture::active();
  // ReadPixels reads from the active target, so the temporary one must be active during the read.
  engine::RenderTexture::SetActive(temporary);
  auto copy = std::make_shared<Texture2D>(texture.width(), texture.height());
  copy->ReadPixels({0, 0, temporary->width(), temporary->height()}, 0, 0);
  copy->Apply();
  // Restored before the release, so that the released target is not left active.
  engine::RenderTexture::SetActive(previous);
  engine::RenderTexture::ReleaseTemporary(temporary);
  return copy;
}

void QbTexture2DExtensions::ReplaceColor(Texture2D& texture, const engine::Color& color,
                                         const engine::Color& colorReplace) {
  std::vector<engine::Color> pixels = texture.GetPixels();
  if (pixels.empty()) return;
  const glm::vec4 target = color.ToVec4();
  for (engine::Color& p : pixels) {
    const glm::vec4 d = p.ToVec4() - target;
    // The tolerance only absorbs float rounding: one 8-bit step in a single component, 1/255,
    // squares to about 1.5e-5 and does not match.
    if (glm::dot(d, d) < 1e-10f) p = colorReplace;
  }
  texture.SetPixels(pixels);
}

}  // namespace game
