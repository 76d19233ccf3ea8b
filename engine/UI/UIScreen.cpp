/*
 * Keeps the registered canvases and 3D texts and turns the canvases into laid-out rects, a draw
 * order and hit tests. Layout picks the camera, finds the root canvases, walks down from each
 * through Place and LayoutChildren, then sorts the roots. The walk gives each rect its screen
 * corners and each root its list of graphics, which raycasts later read from back to front.
 * Changes to canvases, camera or screen size set dirty, and a raycast on a dirty or older layout
 * runs Layout first.
 */
#include "engine/UI/UIScreen.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Camera/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene/RenderSpace.h"
#include "engine/Transform.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/TextMesh.h"

namespace engine::ui {

UIScreen& UIScreen::Of(World& world) { return world.System<UIScreen>(); }

void UIScreen::OnComponentDestroyed(Component* c) {
  // Layout lists may hold the component: rebuild them before they are used again. Canvas and TextMesh are
  // final, so the class key says what c is (every destruction comes here: no type test beyond it).
  dirty = true;
  if (c->TypeKey() == detail::TypeKey<Canvas>()) {
    auto* canvas = static_cast<Canvas*>(c);
    Remove(canvas);
    // Remove clears only the list of registered canvases; the draw order of the last layout would
    // still hold the destroyed pointer.
    std::erase(drawOrder, canvas);
  } else if (c->TypeKey() == detail::TypeKey<TextMesh>()) {
    Remove(static_cast<TextMesh*>(c));
  }
}

Vector2 UIScreen::ScreenSize() const {
  // The override counts only while both sides are positive, so setting (0,0) goes back to the
  // window's size.
  if (screenOverride.x > 0 && screenOverride.y > 0) return screenOverride;
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void UIScreen::SetScreenSize(Vector2 pixels) {
  screenOverride = pixels;
  dirty = true;
}

render::Viewport UIScreen::Viewport() const {
  const Vector2 s = ScreenSize();
  return {0, 0, s.x, s.y};
}

void UIScreen::SetCamera(const render::CameraView& view) {
  camera = view;
  cameraSet = true;
  dirty = true;
}

void UIScreen::ClearCamera() {
  camera.reset();
  cameraSet = false;
  dirty = true;
}

bool UIScreen::WorldToScreen(const Vector3& point, Vector2& screenPoint, float* depth) const {
  if (!camera) return false;
  const render::ScreenPoint p = render::Projection::WorldToScreen(RenderSpace::Point(point), *camera, Viewport());
  // Written before the tests below, so a caller gets the depth even for a point that is refused.
  // Without a camera neither output is touched.
  if (depth) *depth = p.depth;
  if (!(p.depth > 0)) return false;
  // Nearer than the near plane is clipped away, as geometry is.
  const glm::vec4 clip = camera->projection * (camera->view * glm::vec4(RenderSpace::Point(point), 1.0f));
  if (!(clip.z >= -clip.w)) return false;
  screenPoint = FromWindow({p.x, p.y});
  return true;
}

bool UIScreen::ScreenToRay(Vector2 screenPoint, render::Ray& ray) const {
  if (!camera) return false;
  ray = render::Projection::ScreenToRay(ToWindow(screenPoint), *camera, Viewport());
  // WorldToScreen uses the same RenderSpace mapping in the other direction, so this relies on the
  // mapping being its own inverse.
  ray.origin = RenderSpace::Point(ray.origin);
  ray.direction = RenderSpace::Direction(ray.direction);
  return true;
}

void UIScreen::Add(Canvas* canvas) {
  if (std::find(canvases.begin(), canvases.end(), canvas) == canvases.end()) canvases.push_back(canvas);
  // Adding a canvas again does not list it twice but gives it a new number, which moves it above
  // its equals in the draw order.
  canvas->enableSeq = ++enableCounter;
  dirty = true;
}

void UIScreen::Remove(Canvas* canvas) {
  std::erase(canvases, canvas);
  canvas->root = false;
  dirty = true;
}

void UIScreen::Add(TextMesh* mesh) {
  if (std::find(textMeshes.begin(), textMeshes.end(), mesh) == textMeshes.end()) textMeshes.push_back(mesh);
}

void UIScreen::Remove(TextMesh* mesh) { std::erase(textMeshes, mesh); }

// A layout is good for one frame at most, since Transforms may move without setting dirty.
bool UIScreen::IsLaidOut() const { return !dirty && layoutFrame == world.Clock().frameCount; }

bool UIScreen::HasCanvasAbove(const GameObject& object) {
  for (const GameObject* o = object.ParentObject(); o; o = o->ParentObject())
    if (const Canvas* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return true;
  return false;
}

void UIScreen::Layout() {
  if (!cameraSet) {
    const engine::Camera* main = engine::Camera::MainIn(world);
    if (main)
      camera = main->RenderView();
    else
      camera.reset();
  }
  // Rects reached by this pass get the new stamp. One in an inactive branch keeps an older stamp,
  // and its rootCanvas is then not read for the nested canvas's scale below.
  ++layoutStamp;
  layoutFrame = world.Clock().frameCount;
  dirty = false;
  drawOrder.clear();
  for (Canvas* c : canvases) {
    c->graphics.clear();
    c->root = c->IsActiveAndEnabled() && !HasCanvasAbove(*c->gameObject);
    if (c->root) drawOrder.push_back(c);
  }
  for (Canvas* c : drawOrder) LayoutCanvas(*c);
  // A canvas inside another one scales with its root.
  for (Canvas* c : canvases)
    if (!c->root)
      if (const RectTransform* rt = RectTransform::Find(c->gameObject); rt && rt->layoutStamp == layoutStamp)
        c->scale = rt->rootCanvas->scale;
  // Sorted only after LayoutCanvas has set each distance. World-space roots come first, then lower
  // sorting orders, then farther world canvases, then those enabled earlier; later entries are
  // drawn on top.
  std::stable_sort(drawOrder.begin(), drawOrder.end(), [](const Canvas* a, const Canvas* b) {
    if (a->IsWorldSpace() != b->IsWorldSpace()) return a->IsWorldSpace();
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    if (a->IsWorldSpace() && a->distance != b->distance) return a->distance > b->distance;
    return a->enableSeq < b->enableSeq;
  });
}

void UIScreen::LayoutCanvas(Canvas& canvas) {
  GameObject& go = *canvas.gameObject;
  RectTransform& rt = *RectTransform::Of(&go);
  if (canvas.IsWorldSpace()) {
    canvas.scale = 1;
    rt.LayoutAsRoot(rt.sizeDelta);
    float depth = 0;
    Vector2 ignored;
    WorldToScreen(go.transform()->position(), ignored, &depth);
    canvas.distance = depth;
  } else {
    // The root is driven: centred on the screen, unrotated, scaled so canvas units become screen pixels.
    const Vector2 screen = ScreenSize();
    const CanvasScaler* scaler = go.GetComponent<CanvasScaler>();
    // With a 1920x1080 screen and a factor of 2 the root measures 960x540 units, and its scale of
    // 2 brings it back to 1920x1080 pixels.
    const float s = scaler && scaler->IsEnabled() ? scaler->ScaleFactorFor(screen) : 1.0f;
    canvas.scale = s;
    rt.anchorMin = rt.anchorMax = rt.pivot = Vector2(0.5f);
    rt.sizeDelta = screen / s;
    rt.LayoutAsRoot(rt.sizeDelta);
    Transform& t = *go.transform();
    const Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0);
    // Each value is written only when it differs, so a root already in place leaves its Transform
    // untouched.
    if (t.position() != centre) t.SetPosition(centre);
    if (t.rotation() != Quaternion(1, 0, 0, 0)) t.SetRotation(Quaternion(1, 0, 0, 0));
    const Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3(1);
    // Cancels the parent's scale: a factor of 3 under a parent scaled by 2 gives a local scale of
    // 1.5. A zero parent scale cannot be cancelled, and the value is kept as it is.
    auto over = [](float a, float b) { return b != 0 ? a / b : a; };
    const Vector3 local(over(s, parentScale.x), over(s, parentScale.y), over(1, parentScale.z));
    if (t.localScale() != local) t.SetLocalScale(local);
  }
  Place(canvas, rt, Group{});
}

// The group comes by value, so what a CanvasGroup changes here reaches this rect and its
// descendants but not its siblings.
void UIScreen::Place(Canvas& root, RectTransform& rt, Group group) {
  rt.rootCanvas = &root;
  rt.layoutStamp = layoutStamp;
  if (const CanvasGroup* g = rt.group; g && g->IsAlive() && g->IsEnabled()) {
    // Alphas multiply down the tree: 0.5 under 0.5 gives 0.25, or 0.5 when the inner group ignores
    // its parents.
    group.alpha = g->ignoreParentGroups ? g->alpha : group.alpha * g->alpha;
    group.blocksRaycasts = (g->ignoreParentGroups || group.blocksRaycasts) && g->blocksRaycasts;
  }
  ComputeCorners(root, rt);
  // Layout only walks objects active in the hierarchy, so the graphic's own flag is all that is left.
  if (Graphic* graphic = rt.graphic; graphic && graphic->IsAlive() && graphic->IsEnabled()) {
    graphic->groupAlphaValue = group.alpha;
    graphic->groupsBlockRaycasts = group.blocksRaycasts;
    // Added before the children are visited, so a parent is drawn beneath its children and a later
    // sibling above an earlier one.
    root.graphics.push_back(graphic);
  }
  LayoutChildren(root, rt, group);
}

void UIScreen::LayoutChildren(Canvas& root, RectTransform& parent, const Group& group) {
  for (Transform* child : parent.transform->Children()) {
    GameObject* go = child->gameObject;
    if (!go->activeSelf()) continue;
    // Objects without a rect (3D text, helpers) and what is below them are not laid out.
    RectTransform* rt = RectTransform::Find(go);
    if (!rt) continue;
    // The parent's rect is already final here, and the child's must be before Place, which reads
    // its world corners and passes its rect on to its own children.
    rt->LayoutIn(parent.rect());
    Place(root, *rt, group);
  }
}

void UIScreen::ComputeCorners(Canvas& root, RectTransform& rt) {
  const std::array<Vector3, 4> corners = rt.WorldCorners();
  // In a world-space canvas a single corner that fails to project takes the whole rect off screen;
  // in a screen-space one, world x and y already are screen pixels.
  rt.onScreen = true;
  for (int i = 0; i < 4; ++i) {
    if (!root.IsWorldSpace()) {
      rt.screenCorners[i] = Vector2(corners[i]);
    } else if (!WorldToScreen(corners[i], rt.screenCorners[i])) {
      rt.onScreen = false;
    }
  }
}

namespace {
// The active state is asked at query time, so a graphic disabled since the layout takes no hit.
bool TakesHit(const Graphic* g, Vector2 p) {
  return g->raycastTarget && g->blocksRaycastsFromGroups() && g->rectTransform() &&
         g->rectTransform()->ContainsScreenPoint(p) && g->IsActiveAndEnabled();
}
}  // namespace

Graphic* UIScreen::Raycast(Vector2 screenPoint) {
  if (!IsLaidOut()) Layout();
  // Both lists run backwards against the drawing order, so the first hit is the topmost graphic.
  for (auto c = drawOrder.rbegin(); c != drawOrder.rend(); ++c)
    for (auto g = (*c)->graphics.rbegin(); g != (*c)->graphics.rend(); ++g)
      if (TakesHit(*g, screenPoint)) return *g;
  return nullptr;
}

std::vector<Graphic*> UIScreen::RaycastAll(Vector2 screenPoint) {
  if (!IsLaidOut()) Layout();
  std::vector<Graphic*> out;
  // Same walk as Raycast, so the result is ordered from the topmost graphic down; it is empty when
  // nothing is hit.
  for (auto c = drawOrder.rbegin(); c != drawOrder.rend(); ++c)
    for (auto g = (*c)->graphics.rbegin(); g != (*c)->graphics.rend(); ++g)
      if (TakesHit(*g, screenPoint)) out.push_back(*g);
  return out;
}

}  // namespace engine::ui
