/*
 * Builds one key-to-text map per language when the component wakes, then answers lookups from
 * memory. LoadTables passes each resource through ParseTable, merges the base table into the
 * result and stores it in i18ns under the resource's name. The lookups only read that map, so
 * until it is filled GetString hands back the key.
 */
#include "fennick/I18n/I18nResourcesManager.h"

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/TextAsset.h"
#include "engine/UI/Image.h"
#include "fennick/Abstracts/AResourcesManager.h"
#include "fennick/QBManager.h"

namespace fennick {

static const bool registered = engine::RegisterComponent<I18nResourcesManager>("I18nResourcesManager", -15);

const std::string I18nResourcesManager::FOLDER = "I18n";
const std::string I18nResourcesManager::BASE_FOLDER = "I18nBase/";
const std::string I18nResourcesManager::SPRITES_FOLDER = "Sprites/I18n/";

namespace {
const char* kTag = "[QBManager.i18nManager] ";
}

void I18nResourcesManager::Awake() { LoadTables(); }

void I18nResourcesManager::LoadTables() {
  for (const auto& [tableName, asset] : AResourcesManager::LoadDictionary<engine::TextAsset>(FOLDER)) {
    std::optional<Table> table = ParseTable(asset->text, FOLDER + "/" + tableName);
    if (!table) continue;
    std::string basePath = BASE_FOLDER + tableName;
    // Bases are looked up by the names found in FOLDER, so a language present only under the base
    // folder gets no table. A missing or rejected base leaves the language's own entries as they
    // are.
    if (const auto* base = AResourcesManager::Load<engine::TextAsset>(basePath)) {
      // The language's own table wins; the base only fills gaps.
      if (std::optional<Table> baseTable = ParseTable(base->text, basePath)) table->merge(*baseTable);
    }
    i18ns[tableName] = std::move(*table);
  }
}

std::optional<I18nResourcesManager::Table> I18nResourcesManager::ParseTable(const std::string& text,
                                                                            const std::string& path) {
  // The last argument turns exceptions off: bad JSON comes back as a discarded value, which the
  // next check turns into a log entry and nullopt.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::Debug::LogError(kTag + std::string("Translation table '") + path +
                            "' is not a JSON object of key to text; skipped");
    return std::nullopt;
  }
  Table table;
  for (const auto& [key, value] : j.items()) {
    // One value that is not text rejects everything read so far: {"A":"x","B":3} gives nullopt,
    // not a table holding A alone.
    if (!value.is_string()) {
      engine::Debug::LogError(kTag + std::string("Translation table '") + path + "' holds a " + value.type_name() +
                              " for \"" + key + "\", not a text; the table is skipped");
      return std::nullopt;
    }
    table.emplace(key, value.get<std::string>());
  }
  return table;
}

const I18nResourcesManager::Table* I18nResourcesManager::GetStrings(std::string_view lang) const {
  // The maps' std::less<> lets a string_view be searched without building a string. The returned
  // pointer refers into i18ns and lasts as long as that entry.
  auto it = i18ns.find(lang);
  return it == i18ns.end() ? nullptr : &it->second;
}

std::string I18nResourcesManager::GetString(std::string_view key, std::string_view lang,
                                            const engine::Object* debugObject) const {
  const Table* table = GetStrings(lang);
  if (!table) return std::string(key);
  if (auto it = table->find(key); it != table->end()) return it->second;
  // A table parsed from {} stays quiet; without this test every lookup in it would log an error.
  if (!table->empty())
    engine::Debug::LogError(kTag + std::string("Couldn't find the ") + std::string(lang) + " translation for \"" +
                                std::string(key) + "\"",
                            debugObject);
  return std::string(key);
}

std::string I18nResourcesManager::GetSprite(std::string_view lang) const {
  std::string path = SPRITES_FOLDER + std::string(lang);
  return engine::ui::Image::SpriteExists(path) ? path : std::string();
}

}  // namespace fennick
