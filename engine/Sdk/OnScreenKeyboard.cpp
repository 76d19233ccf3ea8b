/*
 * Keeps keyboards in a map by id: Open adds an entry, Finish overwrites its status and text, and
 * the queries only look it up. Entries are not erased, so a result stays readable after Finish.
 */
#include "engine/Sdk/OnScreenKeyboard.h"

#include <map>

#include "engine/Runtime.h"

namespace engine::sdk {
namespace {
struct Keyboard {
  OnScreenKeyboard::KeyboardStatus status = OnScreenKeyboard::KeyboardStatus::Visible;
  std::string text;
};
struct KeyboardState {
  bool simulation = false;
  // Starts at 1 because 0 is Open's answer for no keyboard.
  int nextId = 1;
  std::map<int, Keyboard> open;
};
KeyboardState& S() { return Runtime::State<KeyboardState>(); }
}  // namespace

int OnScreenKeyboard::Open(const std::string& text, int, bool, bool, bool, bool, const std::string&, int) {
  if (!S().simulation) return 0;
  int id = S().nextId++;
  S().open[id] = Keyboard{KeyboardStatus::Visible, text};
  return id;
}
bool OnScreenKeyboard::IsVisible(int id) {
  auto it = S().open.find(id);
  return it != S().open.end() && it->second.status == KeyboardStatus::Visible;
}
OnScreenKeyboard::KeyboardStatus OnScreenKeyboard::Status(int id) {
  auto it = S().open.find(id);
  // An unknown id, such as the 0 of a refused Open, reads as Canceled, not Visible.
  return it == S().open.end() ? KeyboardStatus::Canceled : it->second.status;
}
std::string OnScreenKeyboard::Text(int id) {
  auto it = S().open.find(id);
  return it == S().open.end() ? std::string() : it->second.text;
}
// Affects later Open calls only; existing entries stay and can still be finished.
void OnScreenKeyboard::EnableSimulation(bool enabled) { S().simulation = enabled; }
void OnScreenKeyboard::Finish(int id, KeyboardStatus status, const std::string& text) {
  auto it = S().open.find(id);
  if (it == S().open.end()) return;
  it->second.status = status;
  it->second.text = text;
}

}  // namespace engine::sdk
