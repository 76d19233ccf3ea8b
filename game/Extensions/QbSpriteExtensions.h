#pragma once
// Copies of sprites.
#include <memory>

#include "engine/UI/Sprite.h"

namespace game {

class QbSpriteExtensions {
 public:
  // A sprite over a copy of the sprite's texture (QbTexture2DExtensions::Duplicate; a sprite loaded from a
  // file counts its picture as its texture), covering the whole copy, pivot at its centre. The copy is sent
  // to the device so the new sprite shows the picture.
  static std::unique_ptr<engine::ui::Sprite> Duplicate(const engine::ui::Sprite& sprite);
};

}  // namespace game
