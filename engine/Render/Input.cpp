/*
 * Translates SDL events into engine input events and tracks which keys and pointers are down.
 * PollEvents drains SDL's queue through HandleSdlEvent, which hands its results to Push; Push
 * updates the held state and then lists the event. The mouse has one fixed pointer id, while each
 * finger gets a small id that lasts from touch to lift. Losing focus runs ReleaseAll, so nothing
 * stays held when its release goes elsewhere.
 */
#include "engine/Render/Input.h"

#include <SDL2/SDL.h>

namespace engine::render {
namespace {

InputEvent Event(InputEventType type) {
  InputEvent e;
  e.type = type;
  return e;
}

InputEvent KeyEvent(InputEventType type, Key key, bool repeat) {
  InputEvent e = Event(type);
  e.key = key;
  e.repeat = repeat;
  return e;
}

InputEvent Pointer(InputEventType type, int id, glm::vec2 position, bool pressed) {
  InputEvent e = Event(type);
  e.pointerId = id;
  e.position = position;
  e.pressed = pressed;
  return e;
}

}  // namespace

// Returns the member list itself, so a caller that needs the events after the next poll must copy
// them.
const std::vector<InputEvent>& Input::PollEvents() {
  ClearEvents();
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleSdlEvent(event);
  return events;
}

bool Input::IsKeyDown(Key key) const {
  const int i = static_cast<int>(key);
  // Values outside the table read as not down instead of indexing past it.
  return i > 0 && i < kKeyCount && keys[i];
}

bool Input::IsPointerDown(int pointerId) const { return downPointers.count(pointerId) > 0; }

void Input::Push(InputEvent e) {
  switch (e.type) {
    case InputEventType::PointerDown: downPointers[e.pointerId] = e.position; break;
    case InputEventType::PointerMove:
      // A mouse moving with no button held must not become a pressed pointer.
      if (e.pressed) downPointers[e.pointerId] = e.position;
      break;
    case InputEventType::PointerUp: downPointers.erase(e.pointerId); break;
    case InputEventType::KeyDown: keys[static_cast<int>(e.key)] = true; break;
    case InputEventType::KeyUp: keys[static_cast<int>(e.key)] = false; break;
    case InputEventType::Quit: quitRequested = true; break;
    default: break;
  }
  events.push_back(std::move(e));
}

// SDL reports touches as fractions of the window: (0.5, 0.25) in 800 x 600 is (400, 150). The size
// comes from the event's window, else the cached windowSize, else the window with keyboard focus.
glm::vec2 Input::TouchToPixels(uint32_t windowId, float x, float y) const {
  glm::ivec2 size = windowSize;
  SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
  if (!window && (size.x <= 0 || size.y <= 0)) window = SDL_GetKeyboardFocus();
  if (window) SDL_GetWindowSize(window, &size.x, &size.y);
  return {x * static_cast<float>(size.x), y * static_cast<float>(size.y)};
}

int Input::FingerFind(int64_t touch, int64_t finger) const {
  auto it = fingers.find({touch, finger});
  return it == fingers.end() ? -1 : it->second;
}

// Gives a new finger the lowest free id, and a finger already known its current one. With ids 1
// and 3 in use, the next finger gets 2.
int Input::FingerDown(int64_t touch, int64_t finger) {
  if (int id = FingerFind(touch, finger); id >= 0) return id;
  int id = 1;
  // The map is keyed by finger, not by id, so each bump of id starts the scan again.
  for (bool taken = true; taken; ) {
    taken = false;
    for (const auto& [key, used] : fingers)
      if (used == id) { taken = true; ++id; break; }
  }
  fingers[{touch, finger}] = id;
  return id;
}

void Input::HandleSdlEvent(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_QUIT: Push(Event(InputEventType::Quit)); break;

    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        windowSize = {ev.window.data1, ev.window.data2};
        InputEvent e = Event(InputEventType::WindowResized);
        e.size = windowSize;
        Push(std::move(e));
      } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Releases made while another window has focus may not arrive here, so everything held is
        // let go now.
        ReleaseAll();
      }
      break;

    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const Key key = KeyFromSdl(ev.key.keysym.sym);
      if (key == Key::Unknown) break;
      const bool down = ev.type == SDL_KEYDOWN;
      if (!down && !keys[static_cast<int>(key)]) break;  // its down went to another window
      // A release is never marked as a repeat.
      Push(KeyEvent(down ? InputEventType::KeyDown : InputEventType::KeyUp, key, down && ev.key.repeat != 0));
      break;
    }

    case SDL_TEXTINPUT: {
      InputEvent e = Event(InputEventType::TextInput);
      e.text = ev.text.text;
      Push(std::move(e));
      break;
    }

    // Mouse events that SDL makes up from touches are dropped: the fingers report themselves.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
      const glm::vec2 pos(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
      const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
      // Skips a button event that changes nothing, such as the real release after ReleaseAll has
      // already sent one.
      if (down == IsPointerDown(InputEvent::kMousePointer)) break;
      Push(Pointer(down ? InputEventType::PointerDown : InputEventType::PointerUp, InputEvent::kMousePointer, pos, down));
      break;
    }
    case SDL_MOUSEMOTION: {
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
      const glm::vec2 pos(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
      // The pressed flag follows the held button, so a drag keeps updating the stored position.
      Push(Pointer(InputEventType::PointerMove, InputEvent::kMousePointer, pos, IsPointerDown(InputEvent::kMousePointer)));
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
      InputEvent e = Event(InputEventType::Scroll);
      e.scroll = {ev.wheel.preciseX, ev.wheel.preciseY};
      // Flipped devices report the opposite sign; negating brings both kinds to one direction.
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) e.scroll = -e.scroll;
      int x = 0, y = 0;
      // This is the latest position SDL has processed, which may be newer than the wheel event
      // itself.
      SDL_GetMouseState(&x, &y);
      e.position = {static_cast<float>(x), static_cast<float>(y)};
      Push(std::move(e));
      break;
    }

    case SDL_FINGERDOWN: {
      const int id = FingerDown(ev.tfinger.touchId, ev.tfinger.fingerId);
      Push(Pointer(InputEventType::PointerDown, id, TouchToPixels(ev.tfinger.windowID, ev.tfinger.x, ev.tfinger.y), true));
      break;
    }
    case SDL_FINGERMOTION: {
      const int id = FingerFind(ev.tfinger.touchId, ev.tfinger.fingerId);
      // A finger still touching after ReleaseAll has no id any more; its moves are ignored until
      // it touches down again.
      if (id < 0) break;
      Push(Pointer(InputEventType::PointerMove, id, TouchToPixels(ev.tfinger.windowID, ev.tfinger.x, ev.tfinger.y), true));
      break;
    }
    case SDL_FINGERUP: {
      const int id = FingerFind(ev.tfinger.touchId, ev.tfinger.fingerId);
      if (id < 0) break;
      // The id becomes free for the next finger at once; the local copy still labels this release.
      fingers.erase({ev.tfinger.touchId, ev.tfinger.fingerId});
      Push(Pointer(InputEventType::PointerUp, id, TouchToPixels(ev.tfinger.windowID, ev.tfinger.x, ev.tfinger.y), false));
      break;
    }
    default: break;
  }
}

// Sends ordinary release events through Push, so listeners and the held state change together.
// Pointers are released at their last stored position.
void Input::ReleaseAll() {
  for (int i = 1; i < kKeyCount; ++i)
    if (keys[i]) Push(KeyEvent(InputEventType::KeyUp, static_cast<Key>(i), false));
  // Push erases from downPointers on each release, which would break a loop over the map itself,
  // so the loop walks a copy.
  const auto held = downPointers;
  for (const auto& [id, pos] : held) Push(Pointer(InputEventType::PointerUp, id, pos, false));
  // Forgetting the fingers also makes their later real lift find no id, so no second release is
  // sent.
  fingers.clear();
}

}  // namespace engine::render
