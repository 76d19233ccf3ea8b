#pragma once
// What draws over the 3D scene each rendered frame (the UI system, debug tools). Connect one with
// SceneRenderer::ConnectOverlayDrawer; drawers run in the order they were connected, later ones on top.
namespace engine {

namespace render {
class Overlay;
}

class IOverlayDrawer {
 public:
  virtual ~IOverlayDrawer() = default;
  // Draws the frame's 2D layer (window pixels, origin top left, y down), between Overlay::Begin and End.
  virtual void DrawOverlay(render::Overlay& overlay) = 0;
  // Builds debug windows with ImGui:: calls; they are drawn over everything.
  virtual void DrawDebugWindows() {}
};

}  // namespace engine
