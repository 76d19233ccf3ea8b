#pragma once
// Draws a world into a GameWindow in the Render phase (after the Camera phase):
//   1. the active, enabled MeshRenderers become DrawItems (object-to-world matrices in the renderer's
//      convention, see RenderSpace), with their materials' colours, textures and transparency; each active
//      Rope becomes a tube of cylinders in its colour, with lighter bulges along it while its liquid flows;
//   2. the first active Light gives the directional light and ambient colour;
//   3. the main Camera gives view, projection and clear colour; without one only the overlay is drawn;
//      the live particles of the enabled ParticleSystems become camera-facing quads (blended);
//   4. the world's UI (3D texts and world-space canvases through the camera, then screen canvases), then
//      the overlay drawers draw the 2D layer, then the debug windows.
// Without a window nothing is gathered or drawn; headless worlds leave it out altogether (WorldDef). The
// components that it draws register with it; the app connects the window.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Event.h"
#include "engine/Render/DrawItem.h"
#include "engine/Render/Lighting.h"
#include "engine/Render/TextureId.h"
#include "engine/UI/OverlayDrawList.h"
#include "engine/World.h"

namespace engine {

class GameWindow;
class IOverlayDrawer;
class Light;
class MeshRenderer;
class Rope;

namespace render {
class Overlay;
}

class SceneRenderer : public WorldSystem {
 public:
  // The world's scene renderer; nullptr when its definition left rendering out.
  static SceneRenderer* Of(World& world);
  explicit SceneRenderer(World& w) : world(w) {}

  uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Render); }
  void Run(FramePhase phase, float deltaTime) override;
  void OnComponentDestroyed(Component* c) override;
  bool WatchesDestruction(const Component& c) const override;

  // The window drawn into (not owned; it must outlive this world or be disconnected). nullptr: none.
  void SetWindow(GameWindow* target);
  GameWindow* Window() const { return window; }
  // On (the default): every frame is drawn. Off: only RenderFrame calls draw (a headless run's screenshot).
  void SetRenderEveryFrame(bool value) { renderEveryFrame = value; }

  // Draws the world as it stands into the window now; nothing without an open window.
  // deltaSeconds: real time of the frame, for the debug windows.
  void RenderFrame(float deltaSeconds = 1.0f / 60.0f);

  // The frame's inputs as RenderFrame builds them (work without a window; textures then read none).
  void BuildDrawList(std::vector<render::DrawItem>& out);
  // Appends one quad per live particle of the active, enabled ParticleSystems: size x size at the
  // particle's position, turned as `facing` (the camera's rotation) so it faces the camera, in its colour.
  void AppendParticles(std::vector<render::DrawItem>& out, const Quaternion& facing) const;
  render::Lighting BuildLighting() const;

  // The overlay hook: the drawer runs every rendered frame while the connection lives.
  [[nodiscard]] ScopedConnection ConnectOverlayDrawer(IOverlayDrawer& drawer);
  // The same for plain functions.
  Event<render::Overlay&> onDrawOverlay;
  Event<> onDrawDebugWindows;

  // Registration (MeshRenderer and Light do it while enabled).
  void Add(MeshRenderer* renderer);
  void Remove(MeshRenderer* renderer);
  void AddLight(Light* light);
  void RemoveLight(Light* light);
  size_t RendererCount() const { return renderers.size(); }

 private:
  render::TextureId TextureFor(const std::string& resourcePath);
  // The world's UI into the overlay, seen through view (none: 3D texts and world canvases are skipped).
  void DrawUi(render::Overlay& overlay, const render::CameraView* view);
  static void AppendRope(const Rope& rope, std::vector<render::DrawItem>& out);

  World& world;
  GameWindow* window = nullptr;
  bool renderEveryFrame = true;
  bool warnedNoCamera = false;
  std::vector<MeshRenderer*> renderers;  // each knows its index (swap-remove)
  std::vector<Light*> lights;            // in enable order
  std::vector<render::DrawItem> items;   // reused every frame
  std::vector<const Rope*> ropes;        // reused every frame
  std::unordered_map<std::string, render::TextureId> textures;  // by resource path; none when it failed
  ui::OverlayDrawList uiList;  // the UI's drawing into the window's overlay
};

}  // namespace engine
