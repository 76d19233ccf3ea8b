/*
 * Keeps typed values in an in-memory map and mirrors changes to one SQLite table, so that reads
 * need no database access. Open hands the path to OpenFile, which configures the connection,
 * checks the file, prepares the write statements and lets LoadRows fill the map. An unusable file
 * goes through MoveAside, and OpenFile runs again on a fresh one. The setters go through Put,
 * which updates the map and then runs the upsert statement. A null db marks memory-only operation,
 * where writes stop after the map. Database errors are logged, and reads go on answering from the
 * map.
 */
#include "engine/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <system_error>

#include "engine/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 2000;  // another process (a tool) may hold the write lock briefly
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value) WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kRemove = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kRemoveAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
// These names are stored in the type column and compared by LoadRows; renaming one would make
// existing rows of that type read as defaults.
constexpr std::string_view kTypeInt = "int";
constexpr std::string_view kTypeFloat = "float";
constexpr std::string_view kTypeString = "string";
// Sidecar files that belong to the database and move with it.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

void LogStoreError(const std::string& message) { Debug::LogError("KeyValueStore: " + message); }

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }
std::string QuotedKey(std::string_view key) { return "'" + std::string(key) + "'"; }

// The view points into memory SQLite owns and is gone once the statement steps, resets or is
// finalized, so callers that keep the text copy it. The text is fetched before its length, as
// fetching may convert the value and change the byte count. SQL NULL gives an empty view.
std::string_view ColumnText(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string_view();
}

const char* StorageName(int storage) {
  switch (storage) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real";
    case SQLITE_TEXT: return "a text";
    case SQLITE_BLOB: return "a blob";
    default: return "a null";
  }
}

// The low byte of an extended result code is its primary code: SQLITE_BUSY_RECOVERY is 261, and
// 261 & 0xff is 5, SQLITE_BUSY. OpenFile turns extended codes on, so a plain comparison would miss
// such cases.
bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// Steps a statement to its end, handing every row to onRow; returns SQLITE_OK or the error (reason set).
template <typename OnRow>
int Drain(sqlite3* db, sqlite3_stmt* s, std::string& reason, OnRow&& onRow) {
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) onRow(s);
  if (rc == SQLITE_DONE) return SQLITE_OK;
  reason = sqlite3_errmsg(db);
  return rc;
}

int Prepare(sqlite3* db, const char* sql, sqlite3_stmt** s, std::string& reason) {
  int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, s, nullptr);
  if (rc != SQLITE_OK) reason = sqlite3_errmsg(db);
  return rc;
}

template <typename OnRow>
int Query(sqlite3* db, const char* sql, std::string& reason, OnRow&& onRow) {
  sqlite3_stmt* s = nullptr;
  int rc = Prepare(db, sql, &s, reason);
  if (rc == SQLITE_OK) rc = Drain(db, s, reason, onRow);
  sqlite3_finalize(s);
  return rc;
}

int Query(sqlite3* db, const char* sql, std::string& reason) {
  return Query(db, sql, reason, [](sqlite3_stmt*) {});
}

// Runs a write statement once and clears it for the next use; returns the error text, empty on success.
std::string RunWrite(sqlite3* db, sqlite3_stmt* s) {
  std::string reason;
  Drain(db, s, reason, [](sqlite3_stmt*) {});
  // A statement must be reset before it can be bound again, and a reset keeps its bindings.
  // Clearing them drops the pointers to cache strings that Put and DeleteKey bind with
  // SQLITE_STATIC, before those strings change or go away.
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return reason;
}

bool Exists(const fs::path& path) {
  // Looks at the entry itself without following links, so a dangling symlink still counts as a
  // taken name.
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Renames without ever replacing an existing file; returns 0 or the errno of the failure.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // File system without RENAME_NOREPLACE: check, then rename.
  if (Exists(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Appends to the full name, as SQLite does for its sidecars: prefs.sqlite3 with -wal becomes
// prefs.sqlite3-wal. The / operator would make a path below it instead.
fs::path WithSuffix(const fs::path& path, std::string_view suffix) { return fs::path(path.string() + std::string(suffix)); }

// Keeps a broken database aside as <file>.broken-YYYYMMDD-HHMMSS[-N], sidecars along. Returns the new
// path of the main file, or an empty path with reason set.
fs::path MoveAside(const fs::path& file, std::string& reason) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = file.string() + ".broken-" + stamp;
  // The first try has no number, the next ones end in -1, -2 and so on up to -999. A name is free
  // only if its sidecar names are unused too, so the files of two broken databases cannot mix.
  for (int n = 0; n < 1000; ++n) {
    fs::path target = n == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    bool taken = Exists(target);
    for (const char* sidecar : kSidecars) taken = taken || Exists(WithSuffix(target, sidecar));
    if (taken) continue;
    if (int error = RenameNoReplace(file, target)) {
      if (error == EEXIST) continue;
      reason = std::strerror(error);
      return {};
    }
    // A stale WAL left beside a fresh database would be replayed into it: the sidecars must move too.
    for (const char* sidecar : kSidecars) {
      fs::path from = WithSuffix(file, sidecar);
      // A missing sidecar counts as moved. On a failure here the main file already has its new
      // name, and the empty result makes Open fall back to memory.
      if (int error = Exists(from) ? RenameNoReplace(from, WithSuffix(target, sidecar)) : 0) {
        reason = "moved it to " + Quoted(target) + " but not " + Quoted(from) + ": " + std::strerror(error);
        return {};
      }
    }
    return target;
  }
  reason = "no free name beside it";
  return {};
}

}  // namespace

KeyValueStore::~KeyValueStore() { ReleaseDatabase(); }

// ---------------------------------------------------------------------------------------------------
// Opening and closing
// ---------------------------------------------------------------------------------------------------

bool KeyValueStore::Open(const fs::path& dir) {
  Close();
  std::error_code ec;
  fs::create_directories(dir, ec);
  filePath = dir / kFileName;
  if (ec) {
    LogStoreError("cannot create the data directory " + Quoted(dir) + " (" + ec.message() +
                  "); values are kept in memory only and will not be saved");
    // Close comes after the message, which still needs filePath, and clears it so that FilePath
    // reports a memory-only store.
    Close();
    return false;
  }

  std::string reason;
  OpenStatus status = OpenFile(reason);
  if (status == OpenStatus::Ok) return true;
  // Busy says nothing about damage, and renaming the file would pull it from under the process
  // using it, so this case must be handled before MoveAside.
  if (status == OpenStatus::Busy) {
    LogStoreError(Quoted(filePath) + " is in use by another process (" + reason +
                  "); it is left untouched and values are kept in memory only for this run");
    Close();
    return false;
  }
  if (Exists(filePath)) {
    std::string moveReason;
    fs::path aside = MoveAside(filePath, moveReason);
    if (aside.empty()) {
      LogStoreError(Quoted(filePath) + " cannot be used (" + reason + ") and cannot be moved aside (" + moveReason +
                    "); values are kept in memory only and will not be saved");
      Close();
      return false;
    }
    LogStoreError(Quoted(filePath) + " cannot be used (" + reason + "); it was kept as " + Quoted(aside) +
                  " and the store starts empty in a new " + Quoted(filePath));
    reason.clear();
    // The old file and its sidecars are gone from this path, so this second try creates a new
    // database; if it fails too, the store falls through to memory only.
    if (OpenFile(reason) == OpenStatus::Ok) return true;
  }
  LogStoreError("cannot create " + Quoted(filePath) + " (" + reason +
                "); values are kept in memory only and will not be saved");
  Close();
  return false;
}

// Runs its steps as a chain on rc: once one fails, the later ones are skipped and reason keeps
// that step's message. The final rc then decides between Busy and Failed.
KeyValueStore::OpenStatus KeyValueStore::OpenFile(std::string& reason) {
  cache.clear();
  int rc = sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    std::string journalMode;
    rc = Query(db, "PRAGMA journal_mode=WAL", reason, [&](sqlite3_stmt* s) { journalMode = ColumnText(s, 0); });
    if (rc == SQLITE_OK && journalMode != "wal")
      Debug::LogWarning("KeyValueStore: " + Quoted(filePath) + " runs in journal mode '" + journalMode +
                        "' instead of WAL; writes stay durable but are slower");
  }
  if (rc == SQLITE_OK) rc = Query(db, "PRAGMA synchronous=NORMAL", reason);
  if (rc == SQLITE_OK) {
    std::string firstProblem;
    int problems = 0;
    // The check succeeds as a statement even when it finds damage, which it reports as rows; a
    // healthy file gives the single row ok. With three problem rows, reason holds the first one
    // and "and 2 more", and rc is set by hand so that the failure path below runs.
    rc = Query(db, "PRAGMA quick_check", reason, [&](sqlite3_stmt* s) {
      std::string_view line = ColumnText(s, 0);
      if (line == "ok") return;
      if (problems++ == 0) firstProblem = line;
    });
    if (rc == SQLITE_OK && problems > 0) {
      reason = "corrupt: " + firstProblem + (problems > 1 ? " and " + std::to_string(problems - 1) + " more" : "");
      rc = SQLITE_CORRUPT;
    }
  }
  if (rc == SQLITE_OK) rc = Query(db, kCreateTable, reason);
  // The table must exist before these are prepared, since SQLite resolves table names at prepare
  // time.
  if (rc == SQLITE_OK) rc = Prepare(db, kUpsert, &statements.upsert, reason);
  if (rc == SQLITE_OK) rc = Prepare(db, kRemove, &statements.remove, reason);
  if (rc == SQLITE_OK) rc = Prepare(db, kRemoveAll, &statements.removeAll, reason);
  if (rc == SQLITE_OK) rc = LoadRows(reason);
  if (rc == SQLITE_OK) return OpenStatus::Ok;

  // Closing would delete the WAL of the failed file; keep it, as it moves aside with the file.
  int persistWal = 1;
  if (db) sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
  ReleaseDatabase();
  cache.clear();
  return IsBusy(rc) ? OpenStatus::Busy : OpenStatus::Failed;
}

// Accepts a row when its type name and the storage class of its value agree. Other rows enter the
// cache as monostate, so HasKey finds them, typed gets return defaults and a later Put replaces
// them.
int KeyValueStore::LoadRows(std::string& reason) {
  return Query(db, kSelectAll, reason, [this](sqlite3_stmt* s) {
    std::string key(ColumnText(s, 0));
    std::string_view type = ColumnText(s, 1);
    // Read before any text conversion of column 2, after which the reported type is undefined.
    int storage = sqlite3_column_type(s, 2);
    Value value;
    if (type == kTypeInt && storage == SQLITE_INTEGER) {
      std::int64_t v = sqlite3_column_int64(s, 2);
      // Kept as 64 bits whatever its size: 3000000000 makes GetInt return its default, while
      // GetInt64 returns the number.
      value = v;
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        LogStoreError("stored integer " + QuotedKey(key) + " = " + std::to_string(v) + " in " + Quoted(filePath) +
                      " is outside the int range; it reads as the default");
    } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      value = sqlite3_column_double(s, 2);
    } else if (type == kTypeFloat && storage == SQLITE_NULL) {
      value = std::numeric_limits<double>::quiet_NaN();  // SQLite stores NaN as NULL
    } else if (type == kTypeString && storage == SQLITE_TEXT) {
      value = std::string(ColumnText(s, 2));
    } else {
      LogStoreError("stored value " + QuotedKey(key) + " in " + Quoted(filePath) + " has type '" + std::string(type) +
                    "' with " + StorageName(storage) + " value; it reads as the default");
    }
    cache.insert_or_assign(std::move(key), std::move(value));
  });
}

void KeyValueStore::OpenInMemory() { Close(); }

void KeyValueStore::Close() {
  ReleaseDatabase();
  cache.clear();
  filePath.clear();
}

// Finalizes before closing, because sqlite3_close refuses a connection that still has statements.
// Null pointers are accepted throughout, so the destructor, Close and a half-finished OpenFile can
// call this in any state.
void KeyValueStore::ReleaseDatabase() {
  sqlite3_finalize(statements.upsert);
  sqlite3_finalize(statements.remove);
  sqlite3_finalize(statements.removeAll);
  statements = {};
  sqlite3_close(db);  // checkpoints the WAL when this is the last connection
  db = nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Reads (memory only)
// ---------------------------------------------------------------------------------------------------

const KeyValueStore::Value* KeyValueStore::Find(std::string_view key) const {
  auto it = cache.find(key);
  return it == cache.end() ? nullptr : &it->second;
}

bool KeyValueStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  const Value* value = Find(key);
  const auto* v = value ? std::get_if<std::int64_t>(value) : nullptr;
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return defaultValue;
  return static_cast<int>(*v);
}

std::int64_t KeyValueStore::GetInt64(std::string_view key, std::int64_t defaultValue) const {
  const Value* value = Find(key);
  const auto* v = value ? std::get_if<std::int64_t>(value) : nullptr;
  return v ? *v : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  const Value* value = Find(key);
  const auto* v = value ? std::get_if<double>(value) : nullptr;
  return v ? static_cast<float>(*v) : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* value = Find(key);
  const auto* v = value ? std::get_if<std::string>(value) : nullptr;
  return v ? *v : std::string(defaultValue);
}

std::vector<std::string> KeyValueStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(cache.size());
  for (const auto& [key, value] : cache) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

// ---------------------------------------------------------------------------------------------------
// Writes (memory first, then the database before returning)
// ---------------------------------------------------------------------------------------------------

void KeyValueStore::SetInt(std::string_view key, int value) { Put(key, Value(std::int64_t{value})); }
void KeyValueStore::SetInt64(std::string_view key, std::int64_t value) { Put(key, Value(value)); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Put(key, Value(double{value})); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) { Put(key, Value(std::string(value))); }

// An overwrite replaces the value even when its type differs, so a key has one type at a time. A
// write that fails leaves the new value in the cache, while the file keeps its old row, if any,
// until a later write of the key succeeds.
void KeyValueStore::Put(std::string_view key, Value value) {
  auto it = cache.find(key);
  if (it == cache.end())
    it = cache.emplace(std::string(key), std::move(value)).first;
  else
    it->second = std::move(value);
  if (!db) return;

  // Bound from the cache entry, which outlives the statement run; RunWrite clears the bindings.
  sqlite3_stmt* s = statements.upsert;
  const std::string& storedKey = it->first;
  sqlite3_bind_text(s, 1, storedKey.data(), static_cast<int>(storedKey.size()), SQLITE_STATIC);
  if (const auto* i = std::get_if<std::int64_t>(&it->second)) {
    sqlite3_bind_text(s, 2, kTypeInt.data(), static_cast<int>(kTypeInt.size()), SQLITE_STATIC);
    sqlite3_bind_int64(s, 3, *i);
  } else if (const auto* f = std::get_if<double>(&it->second)) {
    sqlite3_bind_text(s, 2, kTypeFloat.data(), static_cast<int>(kTypeFloat.size()), SQLITE_STATIC);
    // SQLite turns a bound NaN into NULL, which LoadRows maps back to NaN for this type.
    sqlite3_bind_double(s, 3, *f);
  } else if (const auto* str = std::get_if<std::string>(&it->second)) {
    sqlite3_bind_text(s, 2, kTypeString.data(), static_cast<int>(kTypeString.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 3, str->data(), static_cast<int>(str->size()), SQLITE_STATIC);
  }
  std::string reason = RunWrite(db, s);
  if (!reason.empty())
    LogStoreError("cannot write " + QuotedKey(storedKey) + " to " + Quoted(filePath) + " (" + reason +
                  "); the value is kept in memory only");
}

void KeyValueStore::DeleteKey(std::string_view key) {
  auto it = cache.find(key);
  if (it == cache.end()) return;
  if (db) {
    sqlite3_bind_text(statements.remove, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
    std::string reason = RunWrite(db, statements.remove);
    if (!reason.empty())
      LogStoreError("cannot delete " + QuotedKey(it->first) + " from " + Quoted(filePath) + " (" + reason +
                    "); it is deleted in memory only");
  }
  // Erased last, as the statement and the message both use the key held in this entry. This
  // happens even if the database refused, and the row then loads again at the next Open.
  cache.erase(it);
}

void KeyValueStore::DeleteAll() {
  cache.clear();
  if (!db) return;
  std::string reason = RunWrite(db, statements.removeAll);
  if (!reason.empty())
    LogStoreError("cannot delete every key from " + Quoted(filePath) + " (" + reason + "); they are deleted in memory only");
}

void KeyValueStore::Flush() {
  if (!db) return;
  // Passive: never waits for a reader in another process; what it cannot copy now stays safe in the WAL.
  int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK)
    LogStoreError("cannot checkpoint " + Quoted(filePath) + " (" + sqlite3_errmsg(db) +
                  "); every value is stored all the same");
}

}  // namespace engine
