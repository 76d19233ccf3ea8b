#pragma once
// Translates the text label on its object: the label's authored text is the lookup key. The label is the
// object's UI text or, without one, its 3D text (usingRichText). At creation the element writes the
// translation and registers with the root's localisation manager, which re-translates it on every language
// change; it unregisters when destroyed.
#include <string>

#include "fennick/Abstracts/BaseManager.h"

namespace engine::ui {
class Text;
class TextMesh;
}  // namespace engine::ui

namespace fennick {

class I18nElement : public BaseManager {
 public:
  // Writes the translation of the key into the label; nothing without a label.
  void UpdateText();
  const std::string& key() const { return _key; }
  // The label is a 3D text rather than a UI text.
  bool usingRichText = false;

 protected:
  void Awake() override;
  void OnDestroyNotQuitting() override;

 private:
  std::string _key;  // the label's text as authored
  engine::Ref<engine::ui::Text> _text;
  engine::Ref<engine::ui::TextMesh> _richText;
};

}  // namespace fennick
