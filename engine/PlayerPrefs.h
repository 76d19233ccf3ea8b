#pragma once
// Static access to the current key-value store, for code that has no store of its own to hand.
// The current store is the built-in in-memory one until SetStore installs another (the application
// installs the file-backed store at start-up; tests install their own). Both belong to the current
// Runtime: a session's store choice ends with it.
#include <string>
#include <string_view>

#include "engine/KeyValueStore.h"

namespace engine {

class PlayerPrefs {
 public:
  // The current store.
  static KeyValueStore& Store();
  // Makes store the current one (not owned; it must outlive its use). nullptr restores the built-in
  // in-memory store, which keeps what was written to it before.
  static void SetStore(KeyValueStore* store);

  static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
  static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
  static float GetFloat(std::string_view key, float defaultValue = 0.0f) { return Store().GetFloat(key, defaultValue); }
  static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return Store().GetString(key, defaultValue);
  }
  static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  // Every write is already stored; this checkpoints the file (see KeyValueStore::Flush).
  static void Save() { Store().Flush(); }
  // Writes until the matching EndBatch are stored together, in one transaction (see KeyValueStore).
  static void BeginBatch() { Store().BeginBatch(); }
  static void EndBatch() { Store().EndBatch(); }
};

}  // namespace engine
