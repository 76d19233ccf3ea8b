#pragma once
// Persistent key-value store: one SQLite file, `prefs.sqlite3` in a data directory, table
// prefs(key TEXT PRIMARY KEY, type TEXT, value), WAL journal.
//
// Every row is loaded into memory at open and reads are served from there (no allocation on lookup).
// Every write reaches the database before the call returns (synchronous=NORMAL in WAL mode: a killed
// process loses nothing written; a power cut may lose the last writes, never the file).
//
// Failures never throw: a file that is not a database, is corrupt or cannot be opened is kept aside as
// `prefs.sqlite3.broken-YYYYMMDD-HHMMSS[-N]` (with its -wal/-shm) and the store starts empty; when no file
// can be created at all the store runs in memory only. Both cases log an error naming the files. A file
// locked by another program is left in place and this run keeps its values in memory only.
// A write the database refuses logs an error naming the key and keeps the value in memory.
// A stored row of unknown type, or whose value does not match its type, is logged at open, counts for
// HasKey and reads as the default.
//
// New files create the table WITHOUT ROWID: a replace then rewrites one page instead of two or more.
//
// Values are typed (int, float, string); a typed get of a key stored under another type returns the
// default. Keys are exact names: no suffix or prefix is added here. Main thread only: no locking.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
 public:
  static constexpr std::string_view kFileName = "prefs.sqlite3";

  // A new store is empty and in memory until Open.
  KeyValueStore() = default;
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Opens (or creates) dir/prefs.sqlite3, creating dir when needed, and loads every value. Returns true
  // when the store is backed by the file; false when it fell back to memory only (an error was logged).
  bool Open(const std::filesystem::path& dir);
  // Closes any file and starts an empty store that lives in memory only.
  void OpenInMemory();
  // Closes the file (writes are already on disk) and empties the store; it is then in memory only.
  void Close();
  // Whether values are written to a file.
  bool IsPersistent() const { return db != nullptr; }
  // Path of the backing file; empty when the store is in memory only.
  const std::filesystem::path& FilePath() const { return filePath; }

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  // Removes every key.
  void DeleteAll();
  // Copies the WAL into the main file as far as no other reader prevents it. Not needed for durability:
  // every write is already stored.
  void Flush();

  // Typed reads return defaultValue when the key is absent or holds another type. An integer stored
  // outside the int range (by another tool) also reads as defaultValue.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  // 64-bit integers share the int type of the file (an int written by SetInt reads back here too).
  std::int64_t GetInt64(std::string_view key, std::int64_t defaultValue = 0) const;
  void SetInt64(std::string_view key, std::int64_t value);
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  // Returns a copy of the stored text (the lookup itself never allocates).
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // Every key, sorted (for tools).
  std::vector<std::string> Keys() const;

 private:
  // monostate: a stored row whose type or value could not be read; it exists, every typed get defaults.
  using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

  // Not noexcept on purpose: libstdc++ then caches each node's hash, so a lookup that walks a bucket
  // compares cached hashes instead of rehashing the keys it passes.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Cache = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  enum class OpenStatus { Ok, Busy, Failed };
  struct Statements {
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
  };

  const Value* Find(std::string_view key) const;
  void Put(std::string_view key, Value value);
  // Opens filePath, checks it and loads its rows; on failure leaves no database open.
  OpenStatus OpenFile(std::string& reason);
  int LoadRows(std::string& reason);
  void ReleaseDatabase();

  sqlite3* db = nullptr;
  Statements statements;
  std::filesystem::path filePath;
  Cache cache;
};

}  // namespace engine
