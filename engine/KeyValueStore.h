#pragma once
// Persistent key-value store: one SQLite file, `prefs.sqlite3` in a data directory, table
// prefs(key TEXT PRIMARY KEY, type TEXT, value), WAL journal.
//
// Every row is loaded into memory at open and reads are served from there (no allocation on lookup).
// Every write reaches the database before the call returns (synchronous=NORMAL in WAL mode: a killed
// process loses nothing written; a power cut may lose the last writes, never the file). Writes made between
// BeginBatch and EndBatch reach it together, in one transaction, when EndBatch returns.
//
// Opening reads the file through a read-only connection first, so nothing is written to a file before it
// has passed the format and integrity checks. Then, failures never throw and each logs one error:
// - a file that is not a database or is corrupt, or whose prefs table has another shape (columns, primary
//   key), is kept aside exactly as it was, as `prefs.sqlite3.broken-YYYYMMDD-HHMMSS[-N]` (with its
//   -wal/-shm), and the store starts empty in a new file;
// - a file that cannot be written (full disk, read-only file, folder or file system, a lock held by another
//   process) is never moved or rewritten: its values are loaded and the run goes on in memory;
// - a database holding other tables but no prefs table is not ours: it is left as it is, in memory;
// - a file that cannot be read at all (no read permission, a lock that blocks readers) is left as it is,
//   in memory, empty.
// A write that fails because of the storage (full disk, lost write access, lock) logs once and the rest of
// the run goes on in memory; a write the database refuses for its row alone is logged with its key and
// kept in memory. A stored row of unknown type, or whose value does not match its type, is logged at
// open, counts for HasKey and reads as the default.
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
  // when the store is backed by the file; false when it runs in memory only (an error was logged; the
  // values of a file that could be read but not written are loaded all the same).
  bool Open(const std::filesystem::path& dir);
  // Closes any file and starts an empty store that lives in memory only.
  void OpenInMemory();
  // Closes the file (writes are already on disk; an open batch is committed first) and empties the
  // store; it is then in memory only.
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

  // Writes (sets and deletes) until the matching EndBatch are stored in one transaction: a killed process
  // keeps all of them or none. Reads see them at once. Batches nest; the outermost EndBatch writes, and
  // when it returns the values are as durable as single writes. A batch the database refuses is logged
  // with its keys and none of its values is stored (all stay in memory).
  void BeginBatch();
  void EndBatch();
  bool InBatch() const { return batchDepth > 0; }

  // Typed reads return defaultValue when the key is absent or holds another type. An integer stored
  // outside the int range (a 64-bit value) also reads as defaultValue here; GetInt64 reads it.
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

  // Test hook: runs after every set or delete has been applied (in memory, and on disk unless a batch is
  // open), with the key. Empty by default.
  void SetWriteHook(std::function<void(std::string_view key)> hook) { writeHook = std::move(hook); }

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

  // What the read-only pass found in an existing file.
  enum class Verdict {
    Ours,        // a prefs table of our shape: its values are loaded
    Empty,       // a database without any table (a new or zero-length file): ours to set up
    Broken,      // fails the format or integrity check
    WrongShape,  // a prefs table of another shape
    Foreign,     // other tables and no prefs table
    Locked,      // another process blocks readers
    Unreadable,  // cannot be read for another reason (access rights, I/O)
  };
  struct Inspection {
    Verdict verdict = Verdict::Unreadable;
    int rc = 0;  // SQLite result code of the failure
    std::string reason;
    Cache values;
    std::vector<std::string> rowErrors;  // rows whose type or value cannot be read (logged when loaded)
  };
  struct Statements {
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
  };

  const Value* Find(std::string_view key) const;
  void Put(std::string_view key, Value value);
  // After the cache changed for key: stores it (or records it in the open batch) and runs the hook.
  void Written(const std::string& key);
  // Writes the cache's state of key (a row, or no row) with the prepared statements; SQLite result code.
  int StoreKey(const std::string& key, std::string& reason);
  void CommitBatch();
  // Logs a failed write; after a failure of the storage itself the store goes on in memory only.
  void WriteFailed(int rc, const std::string& reason, const std::string& what);
  void WriteFailed(int rc, const std::string& reason, const std::string& what, int systemErrno);

  Inspection Inspect() const;
  Inspection InspectWith(const std::string& name, int flags) const;
  int LoadRows(sqlite3* reader, Inspection& into, std::string& reason) const;
  // Opens filePath for writing and checks that it can be written; on failure leaves no database open and
  // sets cause. create: the file may be made, and the table is created when missing.
  bool OpenForWriting(bool create, std::string& cause);
  // Moves a file that is not usable aside and starts a new one; logs one error either way.
  bool ReplaceUnusable(const std::string& problem);
  bool InMemory();
  void ReleaseDatabase();

  sqlite3* db = nullptr;
  Statements statements;
  std::filesystem::path filePath;
  Cache cache;
  int batchDepth = 0;
  std::vector<std::string> batchKeys;  // keys changed inside the open batch (repeats allowed)
  bool batchClearsAll = false;         // DeleteAll inside the open batch
  std::function<void(std::string_view key)> writeHook;
};

}  // namespace engine
