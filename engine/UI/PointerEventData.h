#pragma once
// What a pointer handler is told: which pointer, where, and which objects the pointer is bound to. A pointer
// keeps the objects it pressed from its down to its up, whatever it moves over meanwhile.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {

struct PointerEventData {
  int pointerId = 0;               // render::InputEvent's id: 0 the mouse, 1 and up the fingers
  Vector2 position{0};             // UI screen pixels (origin bottom left, y up)
  Vector2 delta{0};                // since the previous event of this pointer
  Vector2 pressPosition{0};        // where it went down
  Ref<GameObject> pointerCurrentRaycast;  // object of the topmost graphic hit at the press and at the release
  Ref<GameObject> rawPointerPress;        // that object at the press
  Ref<GameObject> pointerPress;    // receives pointer up and click; cleared when another object takes the drag
  Ref<GameObject> pointerDrag;     // receives begin drag, drag and end drag
  bool dragging = false;
  bool eligibleForClick = false;   // a release over pointerPress clicks it
  bool useDragThreshold = true;    // handlers of the potential drag may clear it so dragging starts at once
};

}  // namespace engine::ui
