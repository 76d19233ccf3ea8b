/*
 * Draws the UI in one pass over a layout made just before. The scene's overlay hook points the
 * overlay list at the frame and calls Draw, which lays out, then paints world-space items back to
 * front and screen-space canvases over them. Run covers frames in which the hook was not called,
 * by laying out alone; drawnFrame tells the two cases apart.
 */
#include "engine/UI/UIRenderer.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene/GameWindow.h"
#include "engine/Scene/SceneRenderer.h"
#include "engine/Transform.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/TextMesh.h"
#include "engine/UI/UIScreen.h"

namespace engine::ui {

UIRenderer::UIRenderer(World& w) : world(w) {
  // Listed after the scene renderer, which draws the UI into its overlay.
  if (SceneRenderer* scene = SceneRenderer::Of(world)) overlayLink = scene->ConnectOverlayDrawer(*this);
}

UIRenderer& UIRenderer::Of(World& world) { return world.System<UIRenderer>(); }

void UIRenderer::Run(FramePhase, float) {
  if (drawnFrame != world.Clock().frameCount) UIScreen::Of(world).Layout();
}

void UIRenderer::DrawOverlay(render::Overlay& overlay) {
  SceneRenderer* scene = SceneRenderer::Of(world);
  GameWindow* window = scene ? scene->Window() : nullptr;
  overlayList.SetTarget(&overlay, window ? &window->GetRenderer() : nullptr);
  Draw(overlayList);
  // The overlay is only valid between its Begin and End; the renderer (and its textures) is kept.
  overlayList.SetTarget(nullptr, window ? &window->GetRenderer() : nullptr);
  drawnFrame = world.Clock().frameCount;
}

namespace {

void DrawCanvas(UIDrawList& list, const UIScreen& screen, const Canvas& canvas) {
  for (const Graphic* g : canvas.Graphics()) {
    const RectTransform* rt = g->rectTransform();
    if (!rt || !rt->IsOnScreen()) continue;
    GraphicDrawState state;
    for (int i = 0; i < 4; ++i) state.corners[i] = screen.ToWindow(rt->ScreenCorners()[i]);
    const float h = rt->rect().height;
    // Window pixels per canvas unit, measured up the rect's left edge: 50 units tall and 100
    // pixels on screen gives 2. A rect without height has no edge to measure and takes the
    // canvas's scale factor.
    state.pixelsPerUnit = h > 0 ? glm::distance(state.corners[0], state.corners[1]) / h : canvas.scaleFactor();
    state.alpha = g->groupAlpha();
    // Caught per graphic, so one that throws is logged and the rest of the canvas is still drawn.
    try {
      g->Draw(list, state);
    } catch (const std::exception& e) {
      Debug::LogError("Exception while drawing '" + g->gameObject->name + "': " + e.what());
    }
  }
}

}  // namespace

void UIRenderer::Draw(UIDrawList& list) {
  UIScreen& screen = UIScreen::Of(world);
  screen.Layout();
  // World-space canvases and 3D texts share the scene: by sorting order, then farthest first.
  struct WorldItem {
    int order;
    float depth;
    const Canvas* canvas;
    const TextMesh* mesh;
  };
  std::vector<WorldItem> items;
  for (const Canvas* c : screen.CanvasesInDrawOrder())
    if (c->IsWorldSpace()) items.push_back({c->sortingOrder, c->cameraDistance(), c, nullptr});
  for (const TextMesh* m : screen.TextMeshes()) {
    // A text whose position does not project is left out here; the others compete with sorting
    // order 0, so a canvas with a negative order is drawn before them and one with a positive
    // order after.
    Vector2 ignored;
    float depth = 0;
    if (m->IsActiveAndEnabled() && screen.WorldToScreen(m->transform->position(), ignored, &depth))
      items.push_back({0, depth, nullptr, m});
  }
  std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
    return a.order != b.order ? a.order < b.order : a.depth > b.depth;
  });
  for (const WorldItem& item : items) {
    if (item.canvas)
      DrawCanvas(list, screen, *item.canvas);
    else
      item.mesh->Draw(list, screen);
  }
  // Drawn last and without a depth, so these canvases cover every world-space item.
  for (const Canvas* c : screen.CanvasesInDrawOrder())
    if (!c->IsWorldSpace()) DrawCanvas(list, screen, *c);
}

}  // namespace engine::ui
