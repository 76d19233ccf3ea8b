/*
 * Turns a caller's key into a versioned one and forwards the typed read or write to PlayerPrefs,
 * so the values live in the engine's store. DeleteAll, ForceSave and the batch calls take no key
 * and act on the store as a whole. The static prefix and version are shared by all callers.
 */
#include "fennick/Abstracts/ADataManager.h"

#include "engine/PlayerPrefs.h"

namespace fennick {

int ADataManager::_version = 1;
std::string ADataManager::_prefix;

using engine::PlayerPrefs;

// Changing the prefix or version leaves earlier values stored but out of reach, since nothing here
// migrates them. Version 1 turns "gold" into a key ending in "gold1".
std::string ADataManager::GetKey(std::string_view key) {
  return _prefix + std::string(key) + std::to_string(_version);
}

bool ADataManager::HasKey(std::string_view key) { return PlayerPrefs::HasKey(GetKey(key)); }
void ADataManager::DeleteKey(std::string_view key) { PlayerPrefs::DeleteKey(GetKey(key)); }
void ADataManager::DeleteAll(bool forceDeletion) {
  if (forceDeletion) PlayerPrefs::DeleteAll();
}
void ADataManager::ForceSave() { PlayerPrefs::Save(); }
void ADataManager::BeginBatch() { PlayerPrefs::BeginBatch(); }
void ADataManager::EndBatch() { PlayerPrefs::EndBatch(); }

int ADataManager::GetInt(std::string_view key, int defaultValue) { return PlayerPrefs::GetInt(GetKey(key), defaultValue); }
void ADataManager::SetInt(std::string_view key, int value) { PlayerPrefs::SetInt(GetKey(key), value); }

int64_t ADataManager::GetLong(std::string_view key, int64_t defaultValue) {
  // Uses the 64-bit store call because GetInt would narrow values above 2147483647.
  return PlayerPrefs::Store().GetInt64(GetKey(key), defaultValue);
}
void ADataManager::SetLong(std::string_view key, int64_t value) { PlayerPrefs::Store().SetInt64(GetKey(key), value); }

// The default travels as 1 or 0 through the same comparison; a stored 2 reads as false.
bool ADataManager::GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }
void ADataManager::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

float ADataManager::GetFloat(std::string_view key, float defaultValue) {
  return PlayerPrefs::GetFloat(GetKey(key), defaultValue);
}
void ADataManager::SetFloat(std::string_view key, float value) { PlayerPrefs::SetFloat(GetKey(key), value); }

std::string ADataManager::GetString(std::string_view key, std::string_view value) {
  return PlayerPrefs::GetString(GetKey(key), value);
}
void ADataManager::SetString(std::string_view key, std::string_view value) {
  PlayerPrefs::SetString(GetKey(key), value);
}

std::string ADataManager::Serialize(const nlohmann::json& j, std::string_view key) {
  try {
    // dump throws on strings that are not valid UTF-8.
    return j.dump();
  } catch (const std::exception& e) {
    engine::Debug::LogError("Value for '" + std::string(key) + "' cannot be written as JSON (" + e.what() + ")");
    // The fallback keeps the container kind, so a failed list reads back as an empty list.
    return j.is_array() ? "[]" : "{}";
  }
}

}  // namespace fennick
