#pragma once
// A one-line text entry. A press selects it and starts editing; typed text (render::InputEvent TextInput)
// is appended, Backspace removes the last character, Return ends the edit, Escape restores the text the
// edit started with and ends it; selecting anything else (or nothing) ends it too. onValueChanged fires on
// every change of the text, onEndEdit once per edit with the final text. Typed text is checked: invalid
// UTF-8 and control characters are dropped, and characterLimit (in characters, 0 for none) is kept.
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/UI/Selectable.h"

namespace engine::ui {

class Text;

class InputField : public Selectable,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ITextInputHandler,
                   public IKeyDownHandler {
 public:
  Ref<Text> textComponent;    // shows the text
  Ref<Graphic> placeholder;   // shown while the text is empty
  int characterLimit = 0;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return value; }
  // Sets the text (checked and cut to the limit like typed text); notifies when it changes.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);
  bool isFocused() const { return focused; }
  // Selects the field through the world's EventSystem (starting an edit), or deselects it (ending it).
  void ActivateInputField();
  void DeactivateInputField();

  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(std::string_view text) override;
  void OnKeyDown(render::Key key) override;
  void VisitFields(FieldVisitor& v) override;

  // text without invalid UTF-8 and control characters, then cut to limit characters (0 no limit).
  static std::string Sanitize(std::string_view text, int limit);

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void Set(std::string_view text, bool notify);
  void UpdateLabel();
  std::string value;
  std::string original;  // text when the edit started
  bool focused = false;
};

}  // namespace engine::ui
