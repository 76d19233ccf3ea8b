#pragma once
// The root of a UI tree. A screen-space canvas covers the screen: its rect is the screen divided by the
// scale factor (from a CanvasScaler on the same object, else 1) and its Transform is driven so that world
// positions below it are UI screen pixels. A world-space canvas is placed by its Transform in the 3D scene
// (rect from its RectTransform's sizeDelta, world units) and drawn through the camera set on UIScreen.
//
// Drawing order: world-space canvases first, then screen-space ones; among each, lower sortingOrder first,
// ties in the order the canvases were enabled. Inside a canvas, depth first in sibling order: a later
// sibling draws over an earlier one and children over their parent. Hits go the other way round.
// A canvas below another active canvas is part of its parent's tree (its renderMode and sortingOrder are
// not used).
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class Graphic;

enum class RenderMode : int {
  ScreenSpaceOverlay = 0,
  ScreenSpaceCamera = 1,  // laid out and drawn like ScreenSpaceOverlay
  WorldSpace = 2,
};

class Canvas final : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;  // higher draws on top and is hit first

  bool IsWorldSpace() const { return renderMode == RenderMode::WorldSpace; }
  // Canvas units to screen pixels from the last layout (screen-space canvases; 1 in world space).
  float scaleFactor() const { return scale; }
  // Whether this canvas is a root (no active canvas above it) at the last layout.
  bool isRootCanvas() const { return root; }
  // World space: depth of its origin in front of the camera at the last layout (0 without a camera).
  float cameraDistance() const { return distance; }
  // The graphics of this canvas's tree in drawing order, from the last layout (roots only).
  const std::vector<Graphic*>& Graphics() const { return graphics; }

  void VisitFields(FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UIScreen;
  std::vector<Graphic*> graphics;
  float scale = 1;
  bool root = false;
  uint64_t enableSeq = 0;
  float distance = 0;
};

}  // namespace engine::ui
