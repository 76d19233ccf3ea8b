/*
 * Holds one line of editable UTF-8 text and turns focus, typing and key events into changes to it.
 * Setters, typing and keys all go through Set, which filters the text with Sanitize, stores it,
 * refreshes the label and placeholder and may raise onValueChanged. Selection starts an edit by
 * saving the current text, and deselection ends it with onEndEdit. Typing and keys are ignored
 * outside an edit.
 */
#include "engine/UI/InputField.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Text.h"

namespace engine::ui {

static const bool registered = RegisterComponent<InputField>("InputField");

namespace {

// Length of the valid UTF-8 sequence at s[i] and its code point; 0 when the bytes there are not one.
size_t Utf8Sequence(std::string_view s, size_t i, uint32_t& cp) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  // The mask strips the length bits from the lead byte, and each continuation byte then adds six
  // bits. For C3 A9, n is 2, so 0xC3 & 0x1F gives 3, and (3 << 6) | 0x29 gives 0xE9.
  cp = n == 1 ? c : c & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;  // overlong, out of range, surrogate
  return n;
}

size_t CountCharacters(std::string_view s) {
  size_t count = 0;
  // Counts every byte that is not a continuation byte, which equals the number of characters only
  // in valid UTF-8.
  for (char c : s) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

}  // namespace

std::string InputField::Sanitize(std::string_view text, int limit) {
  std::string out;
  size_t count = 0;
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = 0;
    const size_t n = Utf8Sequence(text, i, cp);
    if (n == 0) {
      // Skips a single byte, so a valid sequence that starts right after a broken one is still
      // found.
      ++i;
      continue;
    }
    const bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
    if (!control) {
      if (limit > 0 && count >= static_cast<size_t>(limit)) break;
      out.append(text.substr(i, n));
      ++count;
    }
    i += n;
  }
  return out;
}

void InputField::Set(std::string_view text, bool notify) {
  std::string clean = Sanitize(text, characterLimit);
  // The comparison uses the filtered text, so input that differs only in dropped or cut characters
  // raises no event. Because clean is a separate string, text may be a view into value, as it is
  // for Backspace.
  if (clean == value) return;
  value = std::move(clean);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(value);
}

void InputField::SetText(std::string_view text) { Set(text, true); }
void InputField::SetTextWithoutNotify(std::string_view text) { Set(text, false); }

void InputField::UpdateLabel() {
  if (Text* t = textComponent.Get()) t->text = value;
  if (Graphic* p = placeholder.Get()) p->SetEnabled(value.empty());
}

void InputField::Start() {
  // VisitFields can fill value without any check, so it is filtered here, without an event.
  value = Sanitize(value, characterLimit);
  UpdateLabel();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (focused) DeactivateInputField();
}

void InputField::ActivateInputField() {
  if (gameObject && gameObject->world) EventSystem::Of(*gameObject->world).SetSelectedGameObject(gameObject);
}

void InputField::DeactivateInputField() {
  if (!gameObject || !gameObject->world) return;
  EventSystem& events = EventSystem::Of(*gameObject->world);
  if (events.currentSelectedGameObject() == gameObject) events.SetSelectedGameObject(nullptr);
  // If the selection change already ended the edit, focused is false and this call does nothing,
  // so onEndEdit is not raised twice.
  OnDeselect();  // ends the edit even when the selection could not change
}

void InputField::OnSelect() {
  if (focused) return;
  focused = true;
  original = value;
}

void InputField::OnDeselect() {
  if (!focused) return;
  // Cleared before the event, so a listener that deactivates the field does not end the same edit
  // again.
  focused = false;
  onEndEdit.Invoke(value);
}

void InputField::OnTextInput(std::string_view typed) {
  if (!focused) return;
  const std::string clean = Sanitize(typed, 0);
  if (clean.empty()) return;
  // If the limit was lowered below the current length, going on to Set would cut existing text on
  // a keystroke; returning here leaves it alone.
  if (characterLimit > 0 && CountCharacters(value) >= static_cast<size_t>(characterLimit)) return;
  Set(value + clean, true);
}

void InputField::OnKeyDown(render::Key key) {
  if (!focused) return;
  switch (key) {
    case render::Key::Backspace:
      if (!value.empty()) {
        // Steps back over continuation bytes to the lead byte, so a whole character goes. For "aé"
        // (61 C3 A9), end moves from 2 to 1 and "a" remains.
        size_t end = value.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
        Set(std::string_view(value).substr(0, end), true);
      }
      break;
    case render::Key::Escape:
      // Restored before deactivating, so onEndEdit reports the original text.
      Set(original, true);
      DeactivateInputField();
      break;
    case render::Key::Return:
    case render::Key::KeypadEnter:
      DeactivateInputField();
      break;
    default:
      break;
  }
}

void InputField::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("text", value);
  v.Field("characterLimit", characterLimit);
  v.Field("textComponent", textComponent);
  v.Field("placeholder", placeholder);
}

}  // namespace engine::ui
