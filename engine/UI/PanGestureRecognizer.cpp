/*
 * Tracks held pointers by id and turns the travel of their mean position into pan states. Began,
 * Executing and Ended go through Report, which runs listeners and therefore comes last on each
 * path. Lifting one of several fingers keeps the pan going; only the last release ends it.
 */
#include "engine/UI/PanGestureRecognizer.h"

#include "engine/UI/GestureHost.h"

namespace engine::ui {

PanGestureRecognizer::~PanGestureRecognizer() {
  if (host) host->Remove(this);
}

Vector2 PanGestureRecognizer::Mean() const {
  Vector2 sum(0);
  for (const auto& [id, p] : pointers) sum += p;
  return pointers.empty() ? focus : sum / static_cast<float>(pointers.size());
}

void PanGestureRecognizer::Report(GestureState s) {
  state = s;
  stateUpdated.Invoke(*this);
}

void PanGestureRecognizer::PointerDown(int pointerId, Vector2 position) {
  if (state == GestureState::Ended) state = GestureState::Possible;
  pointers[pointerId] = position;
  focus = Mean();
  // Until the pan begins, a new finger restarts the measured travel: presses at x 0 and 100 put
  // the focus at 50, which would otherwise count as movement.
  if (state == GestureState::Possible) pressFocus = focus;
}

void PanGestureRecognizer::PointerMove(int pointerId, Vector2 position) {
  auto it = pointers.find(pointerId);
  if (it == pointers.end()) return;  // not held: a hovering mouse or a press this recogniser did not see
  it->second = position;
  focus = Mean();
  if (state == GestureState::Possible) {
    if (glm::length(focus - pressFocus) >= thresholdUnits) Report(GestureState::Began);
  } else if (state == GestureState::Began || state == GestureState::Executing) {
    Report(GestureState::Executing);
  }
}

void PanGestureRecognizer::PointerUp(int pointerId, Vector2 position) {
  auto it = pointers.find(pointerId);
  if (it == pointers.end()) return;
  it->second = position;
  focus = Mean();
  // Erased after the mean is taken, so the Ended report carries the release position.
  pointers.erase(it);
  if (!pointers.empty()) return;
  if (state == GestureState::Began || state == GestureState::Executing)
    Report(GestureState::Ended);
  else
    state = GestureState::Possible;
}

void PanGestureRecognizer::Reset() {
  pointers.clear();
  state = GestureState::Possible;
}

}  // namespace engine::ui
