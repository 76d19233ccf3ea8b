#pragma once
// The rectangle of a UI object, kept beside its Transform. Anchors (fractions of the parent's rect), pivot,
// size delta and anchored position decide the rect; layout (UIScreen::Layout) writes the resulting local
// position into the Transform, so tweens and scripts may move UI objects through the Transform as well.
//
// Units are those of the canvas: reference pixels under a CanvasScaler (screen pixels divided by the scale
// factor), world units in a world-space canvas. Axes: +x right, +y up. The root of a screen-space canvas is
// driven so that world positions below it are UI screen pixels (origin bottom left, y up).
//
// The anchored position is the pivot's offset from the anchor reference point (the point between the
// anchors weighted by the pivot). It is stored as the Transform's local x and y: layout keeps it when the
// parent's rect changes by moving the local position with the reference point.
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;

// An axis-aligned rectangle in a rect transform's local space.
struct Rect {
  float x = 0, y = 0;            // bottom left corner
  float width = 0, height = 0;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

class RectTransform final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};  // fraction of the parent's rect, (0,0) its bottom left
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};      // fraction of this rect about which it is placed and scaled
  Vector2 sizeDelta{100, 100};    // size minus the anchors' span, canvas units

  // The rect transform of an object, added when it has none.
  static RectTransform* Of(GameObject* gameObject);
  // The rect transform of an object, nullptr when it has none.
  static RectTransform* Find(const GameObject* gameObject);

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  // Size from the last layout (anchors' span in the parent plus sizeDelta), canvas units.
  Vector2 size() const { return rectLocal.size(); }
  // Sets sizeDelta so the size becomes s with the current anchors and the parent's last rect.
  void SetSize(Vector2 s);
  void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min, anchorMax = max; }
  // Offset of the rect's lower-left corner from the lower-left anchor, and of its upper-right corner from the
  // upper-right anchor (canvas units). Setting one moves that corner only: the size and the anchored
  // position change, the other corner stays.
  Vector2 offsetMin() const { return anchoredPosition() - sizeDelta * pivot; }
  Vector2 offsetMax() const { return anchoredPosition() + sizeDelta * (Vector2(1) - pivot); }
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);

  // The rect in local space from the last layout (its origin is the pivot).
  const Rect& rect() const { return rectLocal; }
  // Corners in UI screen pixels (origin bottom left, y up) from the last layout: bottom left, top left,
  // top right, bottom right. onScreen is false when the rect was not laid out or lies behind the camera.
  const std::array<Vector2, 4>& ScreenCorners() const { return screenCorners; }
  bool IsOnScreen() const { return onScreen; }
  // Corners in world space from the current Transform (same order).
  std::array<Vector3, 4> WorldCorners() const;
  // Point of the rect at normalised coordinates (0,0 bottom left, 1,1 top right), in UI screen pixels.
  Vector2 ScreenPointAt(Vector2 normalized) const;
  // Whether a UI screen point lies inside the rect's last laid-out screen quad.
  bool ContainsScreenPoint(Vector2 screenPoint) const;
  // The local point (rect space, origin at the pivot) under a UI screen point: through the inverse
  // transform in a screen-space canvas, through the camera ray in a world-space one. False when there is no
  // answer (no camera, ray parallel to the rect); localPoint is then (0,0).
  bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
  // Places the pivot at a UI screen point (screen-space canvases; in world space it goes through the camera).
  void SetScreenPosition(Vector2 screenPoint);

  // The root canvas of the last layout, nullptr when the rect is under no active canvas.
  Canvas* canvas() const { return rootCanvas; }

  void VisitFields(FieldVisitor& v) override;

 protected:
  bool CanBeDisabled() const override { return false; }
  void OnDestroy() override;

 private:
  friend class UIScreen;
  friend class Graphic;
  friend class CanvasGroup;
  // Layout: the rect inside a parent rect (or, for a root, of the given size), then the local position.
  void LayoutIn(const Rect& parentRect);
  void LayoutAsRoot(Vector2 size);

  Rect rectLocal;
  Vector2 anchorReference{0, 0};  // reference point of the anchors in the parent's rect at the last layout
  Rect parentRectAtLayout;
  std::array<Vector2, 4> screenCorners{};
  bool onScreen = false;
  Canvas* rootCanvas = nullptr;
  uint64_t layoutStamp = 0;
  // The object's graphic and canvas group, kept by them from their creation so layout needs no lookups.
  Graphic* graphic = nullptr;
  CanvasGroup* group = nullptr;
};

}  // namespace engine::ui
