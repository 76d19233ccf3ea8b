#pragma once
// Localisation: the player's language and the texts in it. At creation the language is chosen once from
// the device language (stored even when no table of that code exists); later only SetLanguage changes it.
// Text elements register here and are re-translated on every change. A key without a translation shows
// the key itself.
//
// Lookups use the saved language, while GetLanguage() and the flag fall back to "EN" when the saved
// language has no table: a saved language without a table shows the authored keys under the EN flag.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/SystemLanguage.h"
#include "fennick/Abstracts/BaseManager.h"

namespace engine {
class Object;
}

namespace fennick {

class I18nElement;
class I18nResourcesManager;

class I18nManager : public BaseManager {
 public:
  engine::Ref<I18nResourcesManager> i18NResourcesManager;  // editor reference to the tables
  engine::Event<> onChange;                                 // raised after every SetLanguage

  // Stores lang as the saved language, re-translates every registered element (in registration order),
  // then raises onChange.
  void SetLanguage(const std::string& lang);
  // The saved language when a table of that code exists, otherwise "EN".
  std::string GetLanguage() const;
  // The text of key in the saved language; key itself when there is none or it is empty.
  std::string GetString(std::string_view key, const engine::Object* debugObject = nullptr) const;
  // Resource path of a language's flag ("" when there is none).
  std::string GetLangSprite(std::string_view lang) const;
  // The flag of GetLanguage().
  std::string GetCurrentSprite() const;

  void AddElement(I18nElement* element);
  void DelElement(I18nElement* element);

  // The root's localisation manager; nullptr when there is none.
  static I18nManager* OfRoot();

  // The language code chosen for a device language ("EN" for Hindi, Unknown and values outside the list).
  static std::string LanguageCode(engine::SystemLanguage language);

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;

 private:
  std::string SavedLanguage() const;

  std::vector<engine::Ref<I18nElement>> _elements;
};

}  // namespace fennick
