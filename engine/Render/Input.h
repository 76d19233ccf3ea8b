#pragma once
// Turns the platform's (SDL's) events into this frame's InputEvent list and keeps the state of held keys.
// The mouse is pointer 0 while its left button is held; touch fingers get ids from 1 up, the lowest free one
// at touch down, so a finger never shares an id with the mouse or with another finger that is down.
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Render/InputEvent.h"

union SDL_Event;

namespace engine::render {

class Input {
 public:
  // Drains the platform's event queue; the list holds this call's events until the next call.
  const std::vector<InputEvent>& PollEvents();
  const std::vector<InputEvent>& Events() const { return events; }

  // Converts one platform event and appends the result to Events() (PollEvents calls it per event).
  void HandleSdlEvent(const SDL_Event& event);
  // Starts a new list without touching the held state (PollEvents does it first).
  void ClearEvents() { events.clear(); }

  bool IsKeyDown(Key key) const;
  bool IsPointerDown(int pointerId) const;
  // True once a Quit event was seen.
  bool QuitRequested() const { return quitRequested; }
  // Size used to turn touch positions (0..1 of the window) into pixels when the event names no window.
  void SetWindowSize(glm::ivec2 pixels) { windowSize = pixels; }

  // Releases every held key and pointer, appending their up events (used when the window loses focus).
  void ReleaseAll();

 private:
  void Push(InputEvent event);
  glm::vec2 TouchToPixels(uint32_t windowId, float x, float y) const;
  int FingerDown(int64_t touch, int64_t finger);
  int FingerFind(int64_t touch, int64_t finger) const;

  std::vector<InputEvent> events;
  std::array<bool, kKeyCount> keys{};
  std::map<std::pair<int64_t, int64_t>, int> fingers;  // (touch device, finger) -> pointer id
  std::map<int, glm::vec2> downPointers;               // pointer id -> last position
  glm::ivec2 windowSize{0};
  bool quitRequested = false;
};

}  // namespace engine::render
