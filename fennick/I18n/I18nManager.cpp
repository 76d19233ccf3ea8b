/*
 * Chooses a language when none is stored, saves its code through the root's data manager and
 * answers text lookups from the resources manager's tables. SetLanguage drives a change: it stores
 * the code, lets the listed elements fetch their texts again, then raises onChange. The list holds
 * references that read as null once an element is gone, so each use checks them.
 */
#include "fennick/I18n/I18nManager.h"

#include <array>

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "fennick/I18n/I18nElement.h"
#include "fennick/I18n/I18nResourcesManager.h"
#include "fennick/QBDataManager.h"
#include "fennick/QBManager.h"

namespace fennick {

static const bool registered = engine::RegisterComponent<I18nManager>("I18nManager", -14);

namespace {

// By device language number: older codes IW and IN, SH for Serbo-Croatian, ES for Basque and Catalan,
// RU for Belarusian and Ukrainian, EN for Hindi.
constexpr std::array<const char*, 44> kLanguageCodes{
    "AF", "AR", "ES", "RU", "BG", "ES", "ZH", "CS", "DA", "NL", "EN",  // Afrikaans .. English
    "ET", "FO", "FI", "FR", "DE", "EL", "IW", "HU", "IS", "IN", "IT",  // Estonian .. Italian
    "JA", "KO", "LV", "LT", "NO", "PL", "PT", "RO", "RU", "SH", "SK",  // Japanese .. Slovak
    "SL", "ES", "SV", "TH", "TR", "RU", "VI", "ZH", "ZH", "EN", "EN",  // Slovenian .. Unknown
};

// Null while there is no root or the root has no data manager; each caller handles that case.
QBDataManager* StoredValues() {
  QBManager* root = BaseManager::qbManager();
  return root ? root->dataManager() : nullptr;
}

}  // namespace

std::string I18nManager::LanguageCode(engine::SystemLanguage language) {
  // A negative value wraps to a huge size_t, so the one bound check below sends it to "EN" as
  // well. Index 14 gives "FR".
  auto i = static_cast<size_t>(static_cast<int>(language));
  return i < kLanguageCodes.size() ? kLanguageCodes[i] : "EN";
}

I18nManager* I18nManager::OfRoot() {
  QBManager* root = qbManager();
  return root ? root->i18nManager() : nullptr;
}

void I18nManager::VisitFields(engine::FieldVisitor& v) { v.Field("i18NResourcesManager", i18NResourcesManager); }

void I18nManager::Awake() {
  if (QBManager* root = qbManager()) root->Register(this);
  if (!i18NResourcesManager)
    engine::Debug::LogError("[QBManager.i18nManager] No I18nResourcesManager is set; every text shows its key", this);
  // A stored language ends the setup here, so the device language counts only while none is
  // stored. Without a data manager the code carries on, and SetLanguage logs that nothing was
  // stored.
  if (QBDataManager* data = StoredValues(); data && data->HasLanguage()) return;
  SetLanguage(LanguageCode(engine::CurrentSystemLanguage()));
}

std::string I18nManager::SavedLanguage() const {
  QBDataManager* data = StoredValues();
  return data ? data->GetLanguage() : "EN";
}

void I18nManager::SetLanguage(const std::string& lang) {
  // Storing comes first because UpdateText looks texts up in the saved language; done after the
  // loop, the labels would keep the old one.
  if (QBDataManager* data = StoredValues())
    data->SetLanguage(lang);
  else
    engine::Debug::LogError("[QBManager.i18nManager] No dataManager in the root; language '" + lang + "' not stored",
                            this);
  // A snapshot: an element's text change may create or destroy others.
  std::vector<engine::Ref<I18nElement>> elements = _elements;
  // An element destroyed during the loop reads as null and is skipped. One created during it is
  // missing from the copy, but its own Awake already translates it with the new language.
  for (const engine::Ref<I18nElement>& e : elements)
    if (I18nElement* element = e.Get()) element->UpdateText();
  onChange.Invoke();
}

std::string I18nManager::GetLanguage() const {
  std::string saved = SavedLanguage();
  const I18nResourcesManager* tables = i18NResourcesManager.Get();
  // A table that exists but is empty still counts, so its code is returned rather than "EN".
  return tables && tables->GetStrings(saved) ? saved : "EN";
}

std::string I18nManager::GetString(std::string_view key, const engine::Object* debugObject) const {
  const I18nResourcesManager* tables = i18NResourcesManager.Get();
  if (!tables) return std::string(key);
  std::string s = tables->GetString(key, SavedLanguage(), debugObject);
  // An entry with empty text counts as untranslated: "PLAY" mapped to "" shows "PLAY".
  return s.empty() ? std::string(key) : s;
}

std::string I18nManager::GetLangSprite(std::string_view lang) const {
  const I18nResourcesManager* tables = i18NResourcesManager.Get();
  return tables ? tables->GetSprite(lang) : std::string();
}

std::string I18nManager::GetCurrentSprite() const { return GetLangSprite(GetLanguage()); }

void I18nManager::AddElement(I18nElement* element) {
  // Dead entries go here, so the list does not grow with elements destroyed while quitting.
  std::erase_if(_elements, [](const engine::Ref<I18nElement>& e) { return !e; });
  // Duplicates are not filtered, so an element added twice is updated twice per change.
  if (element) _elements.emplace_back(element);
}

void I18nManager::DelElement(I18nElement* element) {
  // Removes every entry of this element, along with dead ones, so one call also undoes a double
  // registration.
  std::erase_if(_elements, [element](const engine::Ref<I18nElement>& e) { return !e || e.Get() == element; });
}

}  // namespace fennick
