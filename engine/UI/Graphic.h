#pragma once
// Base of everything a canvas draws and hits (Image, Text). A graphic lives on an object with a
// RectTransform (added when missing) under an active Canvas. Layout, hit tests and drawing are separate:
// UIScreen::Layout places the rect, UIScreen::Raycast hits it, Draw turns it into triangles and text.
//
// Drawn colour: color, times the tint of a Selectable using it, times its opacity (set by widgets, such as
// a toggle's check mark), times the alpha of the canvas groups above it. A graphic hits while it is active
// and enabled, raycastTarget is set and no canvas group above blocks raycasts; its drawn alpha does not
// matter (a fully transparent graphic still catches the pointer).
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class Canvas;
class RectTransform;
class UIDrawList;

// Where a graphic lands for drawing, from the last layout.
struct GraphicDrawState {
  std::array<Vector2, 4> corners{};  // window pixels (y down): bottom left, top left, top right, bottom right
  float pixelsPerUnit = 1;           // window pixels per canvas unit along the rect's height
  float alpha = 1;                   // product of the canvas groups' alphas
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const { return rect; }
  // Root canvas from the last layout (nullptr when under none).
  Canvas* canvas() const;

  // Runtime opacity multiplier (0..1) owned by widgets; not saved.
  float opacity() const { return opacityValue; }
  void SetOpacity(float value) { opacityValue = value; }
  // Colour multiplier set by a Selectable's colour tint; not saved.
  const Color& tint() const { return tintValue; }
  void SetTint(const Color& c) { tintValue = c; }
  // color × tint × opacity × the groups' alpha.
  Color DrawnColor(float groupAlpha) const;

  // Layout results for this frame (set by UIScreen::Layout).
  bool blocksRaycastsFromGroups() const { return groupsBlockRaycasts; }
  float groupAlpha() const { return groupAlphaValue; }

  // Appends this graphic's triangles and text to a draw list.
  virtual void Draw(UIDrawList& /*list*/, const GraphicDrawState& /*state*/) const {}

  void VisitFields(FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class UIScreen;
  friend class RectTransform;
  RectTransform* rect = nullptr;
  float opacityValue = 1;
  Color tintValue = Color::White();
  bool groupsBlockRaycasts = true;
  float groupAlphaValue = 1;
};

}  // namespace engine::ui
