#pragma once
// One input event of a frame, converted from the platform's events. Positions are window pixels (the same
// space as Window::PixelSize and the 2D overlay), origin top left, y down.
#include <string>

#include <glm/vec2.hpp>

#include "engine/Render/Key.h"

namespace engine::render {

enum class InputEventType : uint8_t {
  PointerDown,   // pointerId, position
  PointerMove,   // pointerId, position, pressed (the mouse also moves with no button held)
  PointerUp,     // pointerId, position
  Scroll,        // scroll (wheel steps, +y away from the user), position of the mouse
  KeyDown,       // key, repeat
  KeyUp,         // key
  TextInput,     // text (UTF-8 typed characters)
  WindowResized, // size (new window size in pixels)
  Quit           // the user asked to close the window
};

struct InputEvent {
  // The mouse (its left button) is pointer 0; each finger on a touch screen gets its own id >= 1,
  // kept from its down to its up and reused after.
  static constexpr int kMousePointer = 0;

  InputEventType type = InputEventType::Quit;
  int pointerId = kMousePointer;
  glm::vec2 position{0.0f};  // window pixels, y down
  bool pressed = false;      // PointerMove: the pointer is down
  Key key = Key::Unknown;
  bool repeat = false;       // KeyDown: auto-repeat of a held key
  glm::vec2 scroll{0.0f};
  glm::ivec2 size{0};
  std::string text;
};

}  // namespace engine::render
