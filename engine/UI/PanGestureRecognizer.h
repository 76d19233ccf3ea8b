#pragma once
// A screen-wide pan: pointers held down and moved anywhere on the screen, whatever UI lies under them. It
// sees the same pointer events as the UI (through GestureHost, which feeds every recogniser added to it).
//
// States: Possible while nothing happens; Began at the first move of a held pointer once the focus has
// travelled thresholdUnits from the press (with 0, the first move); Executing on every later move; Ended when
// the last held pointer goes up after the pan began. A press and release without a move stays Possible and
// reports nothing. stateUpdated is raised on Began, on each Executing update and on Ended; the recogniser
// goes back to Possible at the next press.
//
// The focus is the mean position of the held pointers in UI screen pixels (origin bottom left, y up, the
// space of screen-overlay canvases).
#include <map>

#include "engine/Event.h"
#include "engine/Math.h"

namespace engine::ui {

enum class GestureState { Possible, Began, Executing, Ended };

class PanGestureRecognizer {
 public:
  float thresholdUnits = 0;  // UI screen pixels the focus moves from the press before the pan begins
  Event<PanGestureRecognizer&> stateUpdated;

  PanGestureRecognizer() = default;
  ~PanGestureRecognizer();  // leaves its host
  PanGestureRecognizer(const PanGestureRecognizer&) = delete;
  PanGestureRecognizer& operator=(const PanGestureRecognizer&) = delete;

  GestureState State() const { return state; }
  Vector2 Focus() const { return focus; }
  // Held pointers.
  int PointerCount() const { return static_cast<int>(pointers.size()); }

  // Pointer input in UI screen pixels (GestureHost calls these for every pointer event of the frame).
  void PointerDown(int pointerId, Vector2 position);
  void PointerMove(int pointerId, Vector2 position);
  void PointerUp(int pointerId, Vector2 position);
  // Forgets the held pointers and goes back to Possible without reporting.
  void Reset();

 private:
  friend class GestureHost;
  Vector2 Mean() const;
  // Sets the state and raises stateUpdated; the last thing a handler does, since a listener may destroy this.
  void Report(GestureState s);

  std::map<int, Vector2> pointers;
  GestureState state = GestureState::Possible;
  Vector2 focus{0};
  Vector2 pressFocus{0};
  class GestureHost* host = nullptr;
};

}  // namespace engine::ui
