/*
 * Copies a sprite's pixels into a new texture, uploads it and wraps it in a full-size sprite, so
 * the result shares no texture with the source.
 */
#include "game/Extensions/QbSpriteExtensions.h"

#include "engine/Scene/Texture2D.h"
#include "game/Extensions/QbTexture2DExtensions.h"

namespace game {

std::unique_ptr<engine::ui::Sprite> QbSpriteExtensions::Duplicate(const engine::ui::Sprite& sprite) {
  std::shared_ptr<const engine::Texture2D> source = sprite.texture;
  if (!source) source = engine::Texture2D::FromImage(sprite.image, true);
  std::shared_ptr<engine::Texture2D> copy = QbTexture2DExtensions::Duplicate(*source);
  copy->name = sprite.name;
  copy->Apply();
  // Measured before the next statement moves copy away.
  const engine::ui::Rect whole{0, 0, static_cast<float>(copy->width()), static_cast<float>(copy->height())};
  return engine::ui::Sprite::Create(std::move(copy), whole, {0.5f, 0.5f});
}

}  // namespace game
