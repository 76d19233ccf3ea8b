/*
 * Fills a render target by sampling a texture's device image.
 */
#include "engine/Scene/Graphics.h"

#include "engine/Scene/RenderTexture.h"
#include "engine/Scene/Texture2D.h"

namespace engine {

void Graphics::Blit(const Texture2D& source, RenderTexture& target) {
  const render::Image& from = source.DeviceImage();
  render::Image& to = target.Pixels();
  // Scaling multiplies in 64 bits, so large sizes cannot overflow int; from width 4 to 8, x = 5
  // reads column 5 * 4 / 8 = 2.
  for (int y = 0; y < to.height; ++y)
    for (int x = 0; x < to.width; ++x)
      to.Set(x, y,
             from.At(static_cast<int>(static_cast<long long>(x) * from.width / to.width),
                     static_cast<int>(static_cast<long long>(y) * from.height / to.height)));
}

}  // namespace engine
