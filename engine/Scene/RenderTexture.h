#pragma once
// A render target: a picture that drawing (Graphics::Blit) goes into, and that Texture2D::ReadPixels reads
// back while it is the active target. No target active means drawing goes to the screen.
//
// Temporary targets come from a pool: GetTemporary hands out a free one of that description (or makes one)
// and ReleaseTemporary gives it back for reuse. The pool and the active target are process-wide, like the
// graphics device.
#include <memory>

#include "engine/Object.h"
#include "engine/Render/Image.h"

namespace engine {

class RenderTexture final : public Object {
 public:
  // width and height at least 1; depthBits 0 for no depth buffer; linear: no colour-space conversion.
  RenderTexture(int width, int height, int depthBits = 0, bool linear = false);

  int width() const { return pixels.width; }
  int height() const { return pixels.height; }
  int depthBits() const { return depth; }
  bool isLinear() const { return linear; }
  // Colour drawn so far, top row first (cleared to transparent black when made).
  render::Image& Pixels() { return pixels; }
  const render::Image& Pixels() const { return pixels; }

  static RenderTexture* GetTemporary(int width, int height, int depthBits = 0, bool linear = false);
  // Gives a temporary target back (it stops being active if it was); others are logged and kept.
  static void ReleaseTemporary(RenderTexture* target);
  // Temporary targets in the pool, handed out or free.
  static int TemporaryCount();

  static RenderTexture* active();
  static void SetActive(RenderTexture* target);  // nullptr: the screen

 private:
  render::Image pixels;
  int depth = 0;
  bool linear = false;
};

}  // namespace engine
