#pragma once
// Draws the world's UI in the frame's render phase: world-space canvases and 3D texts (farthest first),
// then screen-space canvases by sorting order, each canvas's graphics in its drawing order (see Canvas.h).
// It draws through the window's overlay given to SetTarget; headless (no overlay) it only lays out, and
// hit tests and events work all the same.
#include "engine/UI/OverlayDrawList.h"
#include "engine/World.h"

namespace engine::render {
class Overlay;
class Renderer;
}  // namespace engine::render

namespace engine::ui {

class UIDrawList;

class UIRenderer final : public WorldSystem {
 public:
  // The world's renderer, created on first use.
  static UIRenderer& Of(World& world);
  explicit UIRenderer(World& world) : world(world) {}

  uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Render); }
  void Run(FramePhase phase, float deltaTime) override;

  // The overlay to draw into and the renderer that makes sprite textures; nullptr for none. Both must
  // outlive their use here (clear them before they go).
  void SetTarget(render::Overlay* overlay, render::Renderer* renderer);
  // Lays out, then draws everything into list (tests record it; Run uses the overlay).
  void Draw(UIDrawList& list);

 private:
  World& world;
  OverlayDrawList overlayList;
};

}  // namespace engine::ui
