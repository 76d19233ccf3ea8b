#pragma once
// Engine key codes, independent of SDL. Letters follow the keyboard layout (the key that types 'a' is Key::A).
#include <cstdint>
#include <string_view>

namespace engine::render {

enum class Key : uint16_t {
  Unknown = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadEnter,
  Escape, Space, Return, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, Comma, Period, Slash, BackQuote,
  Count  // number of codes, not a key
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// Readable name ("A", "Alpha1", "Escape", "F5" ...); "Unknown" for codes outside the enum.
std::string_view KeyName(Key key);
// Engine code of an SDL keycode (SDL_Keycode); Key::Unknown when there is none.
Key KeyFromSdl(int32_t sdlKeycode);

}  // namespace engine::render
