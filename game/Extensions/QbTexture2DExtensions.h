#pragma once
// Copies and colour edits of run-time textures.
#include <memory>

#include "engine/Math.h"
#include "engine/Scene/Texture2D.h"

namespace game {

class QbTexture2DExtensions {
 public:
  // A new texture of the same size with the source's pixels, not sent to the device. The source must be
  // readable (otherwise logged, and the copy stays transparent).
  static std::shared_ptr<engine::Texture2D> Duplicate(const engine::Texture2D& texture);
  // A copy made through a temporary render target, so it works for textures the program cannot read: the
  // source is drawn into the target, read back into a new texture and sent to the device; the previously
  // active target is restored and the temporary one released.
  static std::shared_ptr<engine::Texture2D> DuplicateReadable(const engine::Texture2D& texture);
  // Sets every pixel equal to color (squared distance of the four components below 1e-10) to colorReplace,
  // in the program's pixels only (not sent to the device).
  static void ReplaceColor(engine::Texture2D& texture, const engine::Color& color, const engine::Color& colorReplace);
};

}  // namespace game
