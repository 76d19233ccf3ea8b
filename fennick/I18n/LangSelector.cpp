/*
 * Binds one button to one language: Init stores the code and the action and sets the flag, and
 * Choose later applies both.
 */
#include "fennick/I18n/LangSelector.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/UI/Image.h"
#include "fennick/I18n/I18nManager.h"
#include "fennick/QBManager.h"

namespace fennick {

static const bool registered = engine::RegisterComponent<LangSelector>("LangSelector");

void LangSelector::VisitFields(engine::FieldVisitor& v) { v.Field("icon", icon); }

void LangSelector::Init(const std::string& lang, std::function<void()> onChoose) {
  _lang = lang;
  _onChoose = std::move(onChoose);
  I18nManager* i18n = I18nManager::OfRoot();
  if (engine::ui::Image* image = icon.Get(); image && i18n) image->sprite = i18n->GetLangSprite(lang);
}

void LangSelector::Choose() {
  // The language changes before the action runs, so the action finds the labels already
  // re-translated.
  if (I18nManager* i18n = I18nManager::OfRoot()) i18n->SetLanguage(_lang);
  if (_onChoose) _onChoose();
}

}  // namespace fennick
