#pragma once
// Simulated on-screen keyboard. A desktop has none: Open answers 0 (no keyboard) unless a test or tool
// provides one with SetProvider. Its keyboards belong to the current Runtime.
#include <functional>
#include <string>

namespace engine::sdk {

class OnScreenKeyboard {
 public:
  enum class KeyboardStatus { Visible, Done, Canceled, LostFocus };

  // Returns a keyboard id, or 0 when no keyboard opened.
  static int Open(const std::string& text, int keyboardType, bool autocorrection, bool multiline, bool secure,
                  bool alert, const std::string& placeholder, int characterLimit);
  static bool IsVisible(int id);
  static KeyboardStatus Status(int id);
  static std::string Text(int id);
  // Test hook: makes Open succeed; then Finish(id, status, text) closes it.
  static void EnableSimulation(bool enabled);
  static void Finish(int id, KeyboardStatus status, const std::string& text);
};

}  // namespace engine::sdk
