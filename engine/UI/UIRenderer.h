#pragma once
// Draws the world's UI: world-space canvases and 3D texts (farthest first), then screen-space canvases by
// sorting order, each canvas's graphics in its drawing order (see Canvas.h). It is one of the scene's overlay
// drawers (SceneRenderer::ConnectOverlayDrawer, connected when it is created), so the UI is drawn whenever
// the scene is: every frame of a windowed run and in screenshots; sprites become textures of the scene
// window's renderer. In the Render phase of a frame that was not drawn (headless, or a world without a
// scene renderer) it only lays out, so hit tests, events and the Transforms that layout drives are the
// same with or without a window.
#include "engine/Event.h"
#include "engine/Scene/IOverlayDrawer.h"
#include "engine/UI/OverlayDrawList.h"
#include "engine/World.h"

namespace engine::ui {

class UIDrawList;

class UIRenderer final : public WorldSystem, public IOverlayDrawer {
 public:
  // The world's UI renderer. It runs after the world's SceneRenderer, so a drawn frame is laid out by the
  // drawing and Run has nothing left to do.
  static UIRenderer& Of(World& world);
  explicit UIRenderer(World& w);

  uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Render); }
  void Run(FramePhase phase, float deltaTime) override;

  // The overlay hook: lays out and draws into the scene window's overlay (window pixels).
  void DrawOverlay(render::Overlay& overlay) override;
  // Lays out, then draws everything into list (tests record it; DrawOverlay uses the overlay).
  void Draw(UIDrawList& list);

 private:
  World& world;
  OverlayDrawList overlayList;
  ScopedConnection overlayLink;
  int64_t drawnFrame = -1;  // frame count of the last DrawOverlay
};

}  // namespace engine::ui
