#pragma once
// The translation tables: every text resource of "I18n" is one language's table, named by its code
// ("I18n/FR" is French), a JSON object of key to text. An optional resource of the same name under
// "I18nBase/" fills the keys the language's own table lacks. Loaded once, at creation.
// A table that is not such an object (bad JSON, a value that is not text) is skipped with an error
// naming its file. Flags are the pictures "Sprites/I18n/" + code.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "fennick/Abstracts/BaseManager.h"

namespace engine {
class Object;
}

namespace fennick {

class I18nResourcesManager : public BaseManager {
 public:
  using Table = std::map<std::string, std::string, std::less<>>;  // key to text

  static const std::string FOLDER;          // "I18n"
  static const std::string BASE_FOLDER;     // "I18nBase/"
  static const std::string SPRITES_FOLDER;  // "Sprites/I18n/"

  // Language code to table, in code order.
  std::map<std::string, Table, std::less<>> i18ns;

  // The table of lang, or nullptr.
  const Table* GetStrings(std::string_view lang) const;
  // The text of key in lang (may be empty); key itself when the table or the key is missing. A key missing
  // from a non-empty table logs an error (on debugObject when given); a missing table logs nothing.
  std::string GetString(std::string_view key, std::string_view lang, const engine::Object* debugObject = nullptr) const;
  // Resource path of the flag of lang; "" when there is no such picture.
  std::string GetSprite(std::string_view lang) const;

  // A table's text read as an object of key to text; nullopt, logged with path, when it is anything else.
  static std::optional<Table> ParseTable(const std::string& text, const std::string& path);

 protected:
  void Awake() override;

 private:
  void LoadTables();
};

}  // namespace fennick
