/*
 * Keeps an input state that moves on once per frame. Queueing only appends; BeginFrame makes the
 * queue the frame's list, drops what belonged to the last frame and applies the events in order to
 * the keys, the pointers and the mouse position. The getters read that result, so an event queued
 * in mid-frame shows after the next BeginFrame.
 */
#include "engine/Input/Input.h"

#include <algorithm>
#include <array>

#include "engine/Runtime.h"

namespace engine {

namespace {

struct InputState {
  std::vector<InputEvent> queued;
  std::vector<InputEvent> frame;
  // held lasts across frames, while down and up are cleared by BeginFrame. A key pressed and
  // released within one frame ends with down and up set and held false.
  std::array<bool, render::kKeyCount> held{};
  std::array<bool, render::kKeyCount> down{};
  std::array<bool, render::kKeyCount> up{};
  std::vector<Input::Pointer> pointers;
  Vector2 mouse{0};
};

InputState& S() { return Runtime::State<InputState>(); }

int KeyIndex(Key key) {
  const int i = static_cast<int>(key);
  // Zero is refused along with values outside the arrays; callers treat -1 as a key that is not
  // down.
  return i > 0 && i < render::kKeyCount ? i : -1;
}

// Passes over released entries, so a pointer pressed again in the same frame gets an entry of its
// own, and later events go to that one.
Input::Pointer* Find(InputState& s, int id) {
  for (Input::Pointer& p : s.pointers)
    if (p.id == id && !p.releasedThisFrame) return &p;
  return nullptr;
}

void Apply(InputState& s, const InputEvent& e) {
  // A mouse moving with no button down has no entry in pointers, so its position is kept apart
  // from them.
  if (e.pointerId == InputEvent::kMousePointer &&
      (e.type == InputEventType::PointerDown || e.type == InputEventType::PointerMove ||
       e.type == InputEventType::PointerUp || e.type == InputEventType::Scroll))
    s.mouse = e.position;
  switch (e.type) {
    case InputEventType::KeyDown:
      if (int i = KeyIndex(e.key); i >= 0 && !e.repeat) {
        // A second KeyDown for a key already held is no new press, even when it is not marked as a
        // repeat.
        if (!s.held[i]) s.down[i] = true;
        s.held[i] = true;
      }
      break;
    case InputEventType::KeyUp:
      if (int i = KeyIndex(e.key); i >= 0) {
        if (s.held[i]) s.up[i] = true;
        s.held[i] = false;
      }
      break;
    case InputEventType::PointerDown:
      if (Input::Pointer* p = Find(s, e.pointerId)) {
        // Already down: the entry just moves, without a second press or a duplicate.
        p->position = e.position;
      } else {
        s.pointers.push_back(Input::Pointer{e.pointerId, e.position, true, false});
      }
      break;
    case InputEventType::PointerMove:
      if (Input::Pointer* p = Find(s, e.pointerId)) p->position = e.position;
      break;
    case InputEventType::PointerUp:
      if (Input::Pointer* p = Find(s, e.pointerId)) {
        p->position = e.position;
        // The entry stays listed so that this frame's readers can see the release; the next
        // BeginFrame erases it.
        p->releasedThisFrame = true;
      }
      break;
    default:
      break;
  }
}

}  // namespace

void Input::QueueEvent(const InputEvent& event) { S().queued.push_back(event); }

void Input::QueueEvents(std::span<const InputEvent> events) {
  InputState& s = S();
  s.queued.insert(s.queued.end(), events.begin(), events.end());
}

void Input::BeginFrame() {
  InputState& s = S();
  s.frame.clear();
  // Swapping with the cleared list empties the queue and lets both vectors keep their memory.
  std::swap(s.frame, s.queued);
  s.down.fill(false);
  s.up.fill(false);
  // Must come before the events are applied, or this frame's own releases and presses would be
  // wiped before anyone reads them.
  std::erase_if(s.pointers, [](const Pointer& p) { return p.releasedThisFrame; });
  for (Pointer& p : s.pointers) p.pressedThisFrame = false;
  for (const InputEvent& e : s.frame) Apply(s, e);
}

const std::vector<InputEvent>& Input::Events() { return S().frame; }

bool Input::GetKey(Key key) {
  const int i = KeyIndex(key);
  return i >= 0 && S().held[i];
}
bool Input::GetKeyDown(Key key) {
  const int i = KeyIndex(key);
  return i >= 0 && S().down[i];
}
bool Input::GetKeyUp(Key key) {
  const int i = KeyIndex(key);
  return i >= 0 && S().up[i];
}

bool Input::GetMouseButton(int button) {
  const Pointer* p = button == 0 ? FindPointer(InputEvent::kMousePointer) : nullptr;
  return p && !p->releasedThisFrame;
}
bool Input::GetMouseButtonDown(int button) {
  const Pointer* p = button == 0 ? FindPointer(InputEvent::kMousePointer) : nullptr;
  return p && p->pressedThisFrame;
}
bool Input::GetMouseButtonUp(int button) {
  if (button != 0) return false;
  // Scans the list itself because FindPointer prefers an entry still down, which would hide a
  // release followed by a new press in the same frame.
  for (const Pointer& p : S().pointers)
    if (p.id == InputEvent::kMousePointer && p.releasedThisFrame) return true;
  return false;
}

Vector2 Input::mousePosition() { return S().mouse; }

const std::vector<Input::Pointer>& Input::Pointers() { return S().pointers; }

const Input::Pointer* Input::FindPointer(int id) {
  // A pointer released and pressed again within one frame is listed twice: the one still down wins.
  const Pointer* found = nullptr;
  for (const Pointer& p : S().pointers)
    if (p.id == id && (!found || !p.releasedThisFrame)) found = &p;
  return found;
}

void Input::Reset() { S() = InputState{}; }

}  // namespace engine
