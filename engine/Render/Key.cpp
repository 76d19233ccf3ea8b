/*
 * Translates SDL keycodes into the engine's key codes and gives those codes readable names. Both
 * functions lean on the order of the Key enum: KeyName uses the code as an index into a name
 * table, and KeyFromSdl maps runs of neighbouring keycodes onto runs of neighbouring enum values
 * by adding an offset. A new key therefore has to go into the enum and the name table at the same
 * place, and needs a range or a case in KeyFromSdl. Input without a match gives the Unknown entry.
 */
#include "engine/Render/Key.h"

#include <array>

#include <SDL2/SDL_keycode.h>

namespace engine::render {
namespace {

// Names in enum order; a static_assert below keeps the two in step.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "Unknown",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadEnter",
    "Escape", "Space", "Return", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Backslash", "Semicolon", "Quote", "Comma", "Period",
    "Slash", "BackQuote",
};
// A list that is too short leaves empty strings at the end of the array, so this stops the build.
// Two names swapped in the middle would still pass.
static_assert(kNames.back() == "BackQuote", "kNames must list every Key in enum order");

// Right only while the keys that follow first stay consecutive in the enum.
Key Offset(Key first, int n) { return static_cast<Key>(static_cast<int>(first) + n); }

}  // namespace

std::string_view KeyName(Key key) {
  const int i = static_cast<int>(key);
  return i >= 0 && i < kKeyCount ? kNames[i] : kNames[0];
}

Key KeyFromSdl(int32_t k) {
  // SDLK_c - SDLK_a is 2, so 'c' becomes Key::A + 2, which is Key::C.
  if (k >= SDLK_a && k <= SDLK_z) return Offset(Key::A, k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return Offset(Key::Alpha0, k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return Offset(Key::F1, k - SDLK_F1);
  // SDL numbers keypad 0 after keypad 9, while the enum puts Keypad0 first, so the range covers 1
  // to 9 and 0 has its own case below.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return Offset(Key::Keypad1, k - SDLK_KP_1);
  switch (k) {
    case SDLK_KP_0: return Key::Keypad0;
    case SDLK_KP_ENTER: return Key::KeypadEnter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Return;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_LEFTBRACKET: return Key::LeftBracket;
    case SDLK_RIGHTBRACKET: return Key::RightBracket;
    case SDLK_BACKSLASH: return Key::Backslash;
    case SDLK_SEMICOLON: return Key::Semicolon;
    case SDLK_QUOTE: return Key::Quote;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    case SDLK_BACKQUOTE: return Key::BackQuote;
    default: return Key::Unknown;
  }
}

}  // namespace engine::render
