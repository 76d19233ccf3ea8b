#pragma once
// Drawing outside the scene: copies of textures into render targets.
namespace engine {

class RenderTexture;
class Texture2D;

class Graphics {
 public:
  // Draws the device pixels of source over the whole of target, stretched to its size (nearest pixel); the
  // colours are copied as they are. The active target does not change.
  static void Blit(const Texture2D& source, RenderTexture& target);
};

}  // namespace engine
