/*
 * Awake binds one label, keeps its authored text as the key, translates it and registers with the
 * root's manager; UpdateText can then run any number of times, because it looks up the kept key
 * and not the text on display.
 */
#include "fennick/I18n/I18nElement.h"

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/UI/Text.h"
#include "engine/UI/TextMesh.h"
#include "fennick/I18n/I18nManager.h"
#include "fennick/QBManager.h"

namespace fennick {

static const bool registered = engine::RegisterComponent<I18nElement>("I18nElement");

void I18nElement::Awake() {
  _text = GetComponent<engine::ui::Text>();
  if (!_text) {
    _richText = GetComponent<engine::ui::TextMesh>();
    usingRichText = static_cast<bool>(_richText);
  }
  // The key must be read before UpdateText overwrites the label. Read afterwards, it would be a
  // translation, and the next language change would look that up.
  if (engine::ui::Text* label = _text.Get())
    _key = label->text;
  else if (engine::ui::TextMesh* mesh = _richText.Get())
    _key = mesh->text;
  else
    engine::Debug::LogError("Text component not found for translation", gameObject);
  UpdateText();
  if (I18nManager* i18n = I18nManager::OfRoot()) i18n->AddElement(this);
}

void I18nElement::UpdateText() {
  I18nManager* i18n = I18nManager::OfRoot();
  if (!i18n) return;
  if (engine::ui::Text* label = _text.Get())
    label->text = i18n->GetString(_key, gameObject);
  else if (engine::ui::TextMesh* mesh = _richText.Get())
    mesh->text = i18n->GetString(_key, gameObject);
}

void I18nElement::OnDestroyNotQuitting() {
  if (I18nManager* i18n = I18nManager::OfRoot()) i18n->DelElement(this);
}

}  // namespace fennick
