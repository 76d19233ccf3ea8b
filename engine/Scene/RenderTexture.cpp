/*
 * Hands out render targets from a process-wide pool that only grows: a released target is marked
 * free and waits there for the next request with the same description. The pool entries own the
 * targets, so callers hold plain pointers and give them back through ReleaseTemporary. A separate
 * pointer records the active target.
 */
#include "engine/Scene/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "engine/Debug.h"

namespace engine {

namespace {

struct Pooled {
  std::unique_ptr<RenderTexture> target;
  bool inUse = false;
};

std::vector<Pooled>& Pool() {
  static std::vector<Pooled> pool;
  return pool;
}

RenderTexture* gActive = nullptr;

}  // namespace

RenderTexture::RenderTexture(int w, int h, int depthBits, bool linearSpace)
    : pixels(std::max(w, 1), std::max(h, 1)), depth(depthBits), linear(linearSpace) {}

RenderTexture* RenderTexture::GetTemporary(int w, int h, int depthBits, bool linearSpace) {
  for (Pooled& p : Pool()) {
    RenderTexture& t = *p.target;
    // Sizes are clamped as in the constructor, so a second 0 x 0 request finds the 1 x 1 target
    // made for the first.
    if (!p.inUse && t.width() == std::max(w, 1) && t.height() == std::max(h, 1) && t.depth == depthBits &&
        t.linear == linearSpace) {
      p.inUse = true;
      // A new image, so a reused target shows nothing of its previous use.
      t.pixels = render::Image(t.width(), t.height());
      return &t;
    }
  }
  // Growth moves the unique_ptrs, not the targets they own, so pointers handed out earlier stay
  // valid.
  Pool().push_back({std::make_unique<RenderTexture>(w, h, depthBits, linearSpace), true});
  Pool().back().target->name = "TempBuffer " + std::to_string(Pool().size());
  return Pool().back().target.get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* target) {
  if (!target) return;
  for (Pooled& p : Pool())
    if (p.target.get() == target) {
      p.inUse = false;
      if (gActive == target) gActive = nullptr;
      return;
    }
  Debug::LogError("RenderTexture.ReleaseTemporary: '" + target->name + "' is not a temporary render target");
}

int RenderTexture::TemporaryCount() { return static_cast<int>(Pool().size()); }

RenderTexture* RenderTexture::active() { return gActive; }
void RenderTexture::SetActive(RenderTexture* target) { gActive = target; }

}  // namespace engine
