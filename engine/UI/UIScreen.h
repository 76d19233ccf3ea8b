#pragma once
// The UI of one world: the screen it is laid out on, the camera for world-space canvases and 3D texts, the
// active canvases and text meshes, the layout pass and hit tests. Layout, hits and drawing are separate, so
// hit tests run headless: EventSystem lays out before it dispatches the frame's input, UIRenderer before it
// draws; code that moved UI and needs the new rects at once calls Layout itself.
//
// Spaces: UI screen pixels have their origin at the bottom left of the screen, y up (pointer events carry
// them too); window pixels (render::InputEvent, the overlay) have it at the top left, y down.
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/Render/CameraView.h"
#include "engine/Render/Projection.h"
#include "engine/World.h"

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;
class TextMesh;

class UIScreen final : public WorldSystem {
 public:
  // The world's UI.
  static UIScreen& Of(World& world);
  explicit UIScreen(World& w) : world(w) {}

  uint32_t Phases() const override { return 0; }
  void Run(FramePhase, float) override {}
  void OnComponentDestroyed(Component* c) override;

  // Screen size in pixels: engine::Screen's (the app keeps it equal to the window) unless set here.
  Vector2 ScreenSize() const;
  void SetScreenSize(Vector2 pixels);  // (0,0) follows engine::Screen again
  Vector2 ToWindow(Vector2 screenPoint) const { return {screenPoint.x, ScreenSize().y - screenPoint.y}; }
  Vector2 FromWindow(Vector2 windowPoint) const { return {windowPoint.x, ScreenSize().y - windowPoint.y}; }
  render::Viewport Viewport() const;

  // The camera of world-space canvases and 3D texts, in the renderer's convention (Camera::RenderView): the
  // world's main camera (Camera::MainIn), taken again at every layout, unless a view is set here.
  void SetCamera(const render::CameraView& view);
  void ClearCamera();  // follows the main camera again
  const render::CameraView* Camera() const { return camera ? &*camera : nullptr; }
  // World point (the engine's left-handed world) to UI screen pixels through the camera; false without a
  // camera, behind it or nearer than its near plane.
  bool WorldToScreen(const Vector3& point, Vector2& screenPoint, float* depth = nullptr) const;
  // Ray through a UI screen point, in the engine's world; false without a camera.
  bool ScreenToRay(Vector2 screenPoint, render::Ray& ray) const;

  // Lays out every active canvas: rects, the Transforms they drive, screen quads, drawing order.
  void Layout();
  // Laid out this frame and nothing was destroyed or enabled since.
  bool IsLaidOut() const;
  void MarkDirty() { dirty = true; }

  // The topmost graphic that takes hits at a UI screen point, or nullptr (lays out first when stale).
  Graphic* Raycast(Vector2 screenPoint);
  // Every graphic that takes hits there, topmost first.
  std::vector<Graphic*> RaycastAll(Vector2 screenPoint);

  // Root canvases in drawing order (bottom first) and text meshes, from the last layout.
  const std::vector<Canvas*>& CanvasesInDrawOrder() const { return drawOrder; }
  const std::vector<TextMesh*>& TextMeshes() const { return textMeshes; }

  // Registration by the components themselves (enable / disable).
  void Add(Canvas* canvas);
  void Remove(Canvas* canvas);
  void Add(TextMesh* mesh);
  void Remove(TextMesh* mesh);

 private:
  struct Group {
    float alpha = 1;
    bool blocksRaycasts = true;
  };
  void LayoutCanvas(Canvas& canvas);
  void LayoutChildren(Canvas& root, RectTransform& parent, const Group& group);
  void Place(Canvas& root, RectTransform& rt, Group group);
  void ComputeCorners(Canvas& root, RectTransform& rt);
  static bool HasCanvasAbove(const GameObject& object);

  World& world;
  Vector2 screenOverride{0, 0};
  std::optional<render::CameraView> camera;
  bool cameraSet = false;  // a view set from code, kept over the main camera
  std::vector<Canvas*> canvases;  // enabled, in enable order
  std::vector<Canvas*> drawOrder;
  std::vector<TextMesh*> textMeshes;
  uint64_t enableCounter = 0;
  uint64_t layoutStamp = 0;
  int64_t layoutFrame = -1;
  bool dirty = true;
};

}  // namespace engine::ui
