/*
 * Keeps typed values in an in-memory map and mirrors each change into one SQLite table. Open
 * inspects an existing file through a separate read-only connection, whose verdict decides whether
 * the file is used, moved aside or left alone; only then does a writing connection open and
 * prepare its statements. Reads touch the map alone, while a write changes the map first and then
 * stores that key's current state, at once or when the outermost batch ends. A null db means
 * memory only: opening problems and storage failures lead there through InMemory, which keeps the
 * map, so callers go on unchanged. Messages quote filePath, so they must be logged before InMemory
 * clears it.
 */
#include "engine/KeyValueStore.h"

// Sections: helpers; opening and closing; reads (memory only); writes and batches.

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "engine/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 2000;  // another process (a tool) may hold the write lock briefly
// The value column has no declared type, so SQLite converts nothing: the text "12" stays text.
// LoadRows relies on this when it compares the storage class with the type column.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value) WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kRemove = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kRemoveAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
// IMMEDIATE takes the write lock at BEGIN. A plain BEGIN would take it at the first write, and the
// empty transaction in OpenForWriting would then prove nothing.
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";
// These three words are stored in the type column. Changing one makes rows already on disk fail
// the match in LoadRows and read as defaults.
constexpr std::string_view kTypeInt = "int";
constexpr std::string_view kTypeFloat = "float";
constexpr std::string_view kTypeString = "string";
// Sidecar files that belong to the database and move with it.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

void LogStoreError(const std::string& message) { Debug::LogError("KeyValueStore: " + message); }

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }
std::string QuotedKey(std::string_view key) { return "'" + std::string(key) + "'"; }

// The view points into memory owned by the statement, so it must be copied before the next step or
// finalize. A NULL column gives an empty view, the same as an empty text.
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

// The mask drops the extended part of a result code: 517 (SQLITE_BUSY_SNAPSHOT) & 0xff is 5,
// SQLITE_BUSY.
bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// Steps a statement to its end, handing every row to onRow; returns SQLITE_OK or the error (reason set).
template <typename OnRow>
int Drain(sqlite3* db, sqlite3_stmt* s, std::string& reason, OnRow&& onRow) {
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) onRow(s);
  if (rc == SQLITE_DONE) return SQLITE_OK;
  // The message is copied at once, because later calls on the same connection, such as the reset
  // in Run, can replace it.
  reason = sqlite3_errmsg(db);
  return rc;
}

int Prepare(sqlite3* db, const char* sql, sqlite3_stmt** s, std::string& reason) {
  // On failure SQLite sets the statement to null, so callers may finalize it without a check.
  int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, s, nullptr);
  if (rc != SQLITE_OK) reason = sqlite3_errmsg(db);
  return rc;
}

// For one-off statements: prepares, drains and finalizes in one call. Views handed to onRow die
// with the row, so callbacks must copy what they keep.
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

// Runs a prepared statement once and clears it for the next use; returns SQLITE_OK or the error (reason set).
int Run(sqlite3* db, sqlite3_stmt* s, std::string& reason) {
  int rc = Drain(db, s, reason, [](sqlite3_stmt*) {});
  // A reset keeps the bindings. They are bound with SQLITE_STATIC and point straight into key and
  // value strings, so they are cleared before those strings can change or go away.
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return rc;
}

// Both connections turn extended result codes on, so codes must pass through here before a
// comparison with a basic one: 266 (SQLITE_IOERR_READ) becomes 10, SQLITE_IOERR.
int Primary(int rc) { return rc & 0xff; }

// Failures of the file or its storage, after which no later write can be expected to succeed. Anything
// else (a constraint, a value too big) concerns the row being written.
bool IsStorageFailure(int rc) {
  switch (Primary(rc)) {
    case SQLITE_FULL: case SQLITE_IOERR: case SQLITE_READONLY: case SQLITE_CANTOPEN: case SQLITE_BUSY:
    case SQLITE_LOCKED: case SQLITE_CORRUPT: case SQLITE_NOTADB: case SQLITE_PERM: case SQLITE_NOMEM:
    case SQLITE_PROTOCOL:
      return true;
    default:
      return false;
  }
}

// Why a file cannot be written, in words: the disk, the access rights or a lock; else SQLite's message.
std::string WriteCause(int rc, int systemErrno, const std::string& message, const fs::path& file) {
  const int primary = Primary(rc);
  // The system errno is looked at as well as the SQLite code, since a full disk or an exhausted
  // quota can also surface as a general I/O error.
  if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT) return "the disk is full";
  if (IsBusy(rc)) return "it is locked by another process";
  if (systemErrno == EROFS) return "the file system is read-only";
  if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_IOERR) {
    // ENOENT is let through: a file that does not exist yet is not read-only, and the cause is
    // then looked for in its folder.
    if (::access(file.c_str(), W_OK) != 0 && errno != ENOENT)
      return errno == EROFS ? "the file system is read-only" : "the file is read-only";
    const fs::path dir = file.parent_path();
    if (::access(dir.c_str(), W_OK) != 0)
      return errno == EROFS ? "the file system is read-only" : "the folder " + Quoted(dir) + " is read-only";
  }
  return message;
}

// SQLite's affinity of a declared column type.
enum class Affinity { Integer, Text, Blob, Real, Numeric };
// The order of the tests decides, since a declared type can match more than one. "VARCHAR(20)"
// holds CHAR and gives Text, an empty declaration gives Blob, and "NUMERIC" matches nothing and
// falls through to Numeric. The argument is a copy because it is upper-cased in place.
Affinity AffinityOf(std::string declared) {
  std::transform(declared.begin(), declared.end(), declared.begin(), [](unsigned char c) { return std::toupper(c); });
  auto has = [&declared](const char* part) { return declared.find(part) != std::string::npos; };
  if (has("INT")) return Affinity::Integer;
  if (has("CHAR") || has("CLOB") || has("TEXT")) return Affinity::Text;
  if (has("BLOB") || declared.empty()) return Affinity::Blob;
  if (has("REAL") || has("FLOA") || has("DOUB")) return Affinity::Real;
  return Affinity::Numeric;
}

// SQLite treats column names without regard to case, so a column declared as KEY is still accepted
// as key.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// Checks the columns of prefs: key (text, the primary key), type (text) and value (no affinity, so every
// stored kind stays as written). Returns the problem, empty when the shape is ours.
std::string PrefsShapeProblem(sqlite3* db, int& rc, std::string& reason) {
  struct Column {
    std::string name, declared;
    // Position within the primary key counted from 1, or 0 for a column outside it.
    int pk;
  };
  std::vector<Column> columns;
  rc = Query(db, "PRAGMA table_info(prefs)", reason, [&](sqlite3_stmt* s) {
    columns.push_back({std::string(ColumnText(s, 1)), std::string(ColumnText(s, 2)), sqlite3_column_int(s, 5)});
  });
  // An empty result here means the query failed, not that the shape fits; the caller must look at
  // rc before it trusts the answer.
  if (rc != SQLITE_OK) return {};
  const struct {
    const char* name;
    Affinity affinity;
    bool key;
  } expected[] = {{"key", Affinity::Text, true}, {"type", Affinity::Text, false}, {"value", Affinity::Blob, false}};
  // Count and order must both match, as columns are compared by position. A primary key over (key,
  // type) fails too, because type then has a nonzero pk where none is expected.
  bool ours = columns.size() == std::size(expected);
  for (std::size_t i = 0; ours && i < columns.size(); ++i) {
    const Column& c = columns[i];
    ours = SameName(c.name, expected[i].name) && AffinityOf(c.declared) == expected[i].affinity &&
           (c.pk != 0) == expected[i].key;
  }
  if (ours) return {};
  // Lists what was found: a table with only a text key and a value gives "columns (key TEXT
  // PRIMARY KEY, value); needed: ...".
  std::string found;
  for (const Column& c : columns)
    found += (found.empty() ? "" : ", ") + c.name + (c.declared.empty() ? "" : " " + c.declared) +
             (c.pk ? " PRIMARY KEY" : "");
  return "columns (" + found + "); needed: key TEXT PRIMARY KEY, type TEXT, value";
}

// A URI naming the main file alone: no lock, no -wal or -shm is opened or created.
std::string ImmutableUri(const fs::path& file) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  // Bytes outside the plain set are percent-encoded, or a '?' or '#' in a folder name would end
  // the path early. '?' is 0x3F, so c >> 4 is 3 and c & 15 is 15, giving "%3F". The unsigned type
  // keeps both indexes within 0 to 15 for non-ASCII bytes.
  for (unsigned char c : fs::absolute(file).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

bool HoldsBytes(const fs::path& path) {
  std::error_code ec;
  // The size is read first and sets ec. A missing file yields the largest value, which passes the
  // first test, so !ec is what turns it into false.
  return fs::file_size(path, ec) > 0 && !ec;
}

// Looks at the link itself and not at its target, so a dangling symbolic link counts as existing
// and its name as taken.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Renames without ever replacing an existing file; returns 0 or the errno of the failure.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // Only these two codes mean that the flag is not supported. Others, such as EEXIST or EACCES,
  // are real answers and go back to the caller.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // File system without RENAME_NOREPLACE: check, then rename.
  if (Exists(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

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
  // The first try uses the bare stamp, the next ones add -1, -2 and so on up to -999. A name is
  // skipped when it or one of its sidecar names exists, so that the whole set can move under one
  // name.
  for (int n = 0; n < 1000; ++n) {
    fs::path target = n == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    bool taken = Exists(target);
    for (const char* sidecar : kSidecars) taken = taken || Exists(WithSuffix(target, sidecar));
    if (taken) continue;
    if (int error = RenameNoReplace(file, target)) {
      // The name was taken between the check and the rename; the next number is tried.
      if (error == EEXIST) continue;
      reason = std::strerror(error);
      return {};
    }
    // A stale WAL left beside a fresh database would be replayed into it: the sidecars must move too.
    for (const char* sidecar : kSidecars) {
      fs::path from = WithSuffix(file, sidecar);
      // The main file has already moved at this point. The empty result makes ReplaceUnusable stay
      // in memory instead of creating a new database next to the sidecar left behind.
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
  // Commits a batch still open on the previous file and empties the map, so values of two files
  // never mix.
  Close();
  std::error_code ec;
  fs::create_directories(dir, ec);
  filePath = dir / kFileName;
  if (ec) {
    LogStoreError("cannot create the data directory " + Quoted(dir) + " (" + ec.message() +
                  "); values are kept in memory only and will not be saved");
    return InMemory();
  }

  std::string cause;
  // With no file there is nothing to inspect, so the writing connection creates it together with
  // the table.
  if (!Exists(filePath)) {
    if (OpenForWriting(true, cause)) return true;
    LogStoreError("cannot create " + Quoted(filePath) + " (" + cause +
                  "); values are kept in memory only and will not be saved");
    return InMemory();
  }

  Inspection found = Inspect();
  switch (found.verdict) {
    case Verdict::Ours:
    case Verdict::Empty:
      for (const std::string& problem : found.rowErrors) LogStoreError(problem);
      // The values go into the map before the file is opened for writing. If that fails, InMemory
      // leaves the map alone and the run still has them.
      cache = std::move(found.values);
      // The table is created only in an empty database; a file judged Ours already has one.
      if (OpenForWriting(found.verdict == Verdict::Empty, cause)) return true;
      LogStoreError(Quoted(filePath) + " cannot be written (" + cause + "); its " + std::to_string(cache.size()) +
                    " stored values are loaded, the file is left as it is and changes are kept in memory only "
                    "for this run");
      return InMemory();
    case Verdict::Broken:
      return ReplaceUnusable("cannot be used (" + found.reason + ")");
    case Verdict::WrongShape:
      return ReplaceUnusable("holds a prefs table of another shape (" + found.reason + ")");
    case Verdict::Foreign:
      LogStoreError(Quoted(filePath) + " is not a store of this game: it holds other tables and no prefs table; "
                    "it is left as it is and values are kept in memory only for this run");
      return InMemory();
    case Verdict::Locked:
      LogStoreError(Quoted(filePath) + " is locked by another process that blocks reading (" + found.reason +
                    "); it is left as it is and values are kept in memory only for this run");
      return InMemory();
    case Verdict::Unreadable:
      LogStoreError(Quoted(filePath) + " cannot be read (" + found.reason +
                    "); it is left as it is and values are kept in memory only for this run");
      return InMemory();
  }
  // Each case above returns, so this serves only a value outside the enumeration.
  return InMemory();
}

KeyValueStore::Inspection KeyValueStore::Inspect() const {
  Inspection found = InspectWith(filePath.string(), SQLITE_OPEN_READONLY);
  // A read-only folder or file system, or a full disk, can keep even a reader from making the -shm of a
  // WAL file. When no WAL or rollback journal holds anything, the main file alone is the whole database.
  const bool readerBlocked = found.verdict == Verdict::Unreadable &&
                             (Primary(found.rc) == SQLITE_CANTOPEN || Primary(found.rc) == SQLITE_READONLY ||
                              Primary(found.rc) == SQLITE_IOERR);
  // Bytes in either sidecar may be committed pages, or what is needed to undo a half-done write.
  // Reading the main file alone would then show a wrong state, so the first verdict stands.
  if (readerBlocked && !HoldsBytes(WithSuffix(filePath, "-wal")) && !HoldsBytes(WithSuffix(filePath, "-journal"))) {
    Inspection alone = InspectWith(ImmutableUri(filePath), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    // If the second attempt cannot read the file either, the first result with its own reason is
    // kept.
    if (alone.verdict != Verdict::Unreadable) found = std::move(alone);
  }
  return found;
}

// Each step runs only while rc is SQLITE_OK: integrity check, search for prefs, shape check,
// loading of rows. The first failure skips the rest and is turned into a verdict at the end. The
// connection is local and closed on both return paths.
KeyValueStore::Inspection KeyValueStore::InspectWith(const std::string& name, int flags) const {
  Inspection found;
  sqlite3* reader = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &reader, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  std::string reason;
  // A failed open usually still yields a handle that holds the message. It is null only when
  // memory for it ran out, and the generic text for the code is used then.
  if (rc != SQLITE_OK) reason = reader ? sqlite3_errmsg(reader) : sqlite3_errstr(rc);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(reader, 1);
    sqlite3_busy_timeout(reader, kBusyTimeoutMs);
    std::string firstProblem;
    int problems = 0;
    // The check returns a single row "ok", or one row per problem. A file that is not a database
    // makes the query itself fail, which the mapping at the end turns into Broken.
    rc = Query(reader, "PRAGMA quick_check", reason, [&](sqlite3_stmt* s) {
      std::string_view line = ColumnText(s, 0);
      if (line == "ok") return;
      if (problems++ == 0) firstProblem = line;
    });
    if (rc == SQLITE_OK && problems > 0) {
      found.verdict = Verdict::Broken;
      // Only the first problem is quoted: three rows give "corrupt: <first> and 2 more".
      found.reason = "corrupt: " + firstProblem + (problems > 1 ? " and " + std::to_string(problems - 1) + " more" : "");
      sqlite3_close(reader);
      return found;
    }
  }
  std::string prefsType;
  int objects = 0;
  if (rc == SQLITE_OK)
    rc = Query(reader, "SELECT type FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE AND type IN ('table', 'view')", reason,
               [&](sqlite3_stmt* s) { prefsType = ColumnText(s, 0); });
  if (rc == SQLITE_OK && prefsType.empty())
    rc = Query(reader, "SELECT count(*) FROM sqlite_schema", reason,
               [&](sqlite3_stmt* s) { objects = sqlite3_column_int(s, 0); });
  if (rc == SQLITE_OK) {
    if (prefsType.empty()) {
      // A zero-length file is a valid database without objects, so its count is 0 and it is Empty.
      // Any object at all, when none is a prefs table or view, makes it Foreign.
      found.verdict = objects > 0 ? Verdict::Foreign : Verdict::Empty;
    } else if (prefsType != "table") {
      // A view named prefs would keep the table from being created, so it is treated like a table
      // of the wrong shape.
      found.verdict = Verdict::WrongShape;
      found.reason = "prefs is a " + prefsType;
    } else if (std::string problem = PrefsShapeProblem(reader, rc, reason); rc == SQLITE_OK && !problem.empty()) {
      found.verdict = Verdict::WrongShape;
      found.reason = problem;
    } else if (rc == SQLITE_OK) {
      // The verdict becomes Ours only after the last row has been read; an error halfway leads to
      // the cleanup below.
      rc = LoadRows(reader, found, reason);
      if (rc == SQLITE_OK) found.verdict = Verdict::Ours;
    }
  }
  sqlite3_close(reader);
  if (rc == SQLITE_OK) return found;

  // Rows read before the error are dropped, so a failed inspection never hands out part of a
  // store.
  found.values.clear();
  found.rowErrors.clear();
  found.rc = rc;
  found.reason = reason;
  if (Primary(rc) == SQLITE_NOTADB || Primary(rc) == SQLITE_CORRUPT)
    found.verdict = Verdict::Broken;
  else if (IsBusy(rc))
    found.verdict = Verdict::Locked;
  else
    found.verdict = Verdict::Unreadable;
  return found;
}

int KeyValueStore::LoadRows(sqlite3* reader, Inspection& into, std::string& reason) const {
  return Query(reader, kSelectAll, reason, [&](sqlite3_stmt* s) {
    std::string key(ColumnText(s, 0));
    std::string_view type = ColumnText(s, 1);
    // The storage class must be taken before the value is read, because reading a column as text
    // can convert it.
    int storage = sqlite3_column_type(s, 2);
    Value value;
    if (type == kTypeInt && storage == SQLITE_INTEGER) {
      // A row fits only when the type word and the storage class agree: 'int' with the text "12"
      // goes to the last branch and is reported.
      value = std::int64_t{sqlite3_column_int64(s, 2)};
    } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      // An integer is accepted for a float as well, so a row holding 3 under 'float' reads as 3.0.
      value = sqlite3_column_double(s, 2);
    } else if (type == kTypeFloat && storage == SQLITE_NULL) {
      value = std::numeric_limits<double>::quiet_NaN();  // SQLite stores NaN as NULL
    } else if (type == kTypeString && storage == SQLITE_TEXT) {
      value = std::string(ColumnText(s, 2));
    } else {
      // value stays monostate here. The key is still inserted below, so HasKey finds it while the
      // typed getters return their defaults.
      into.rowErrors.push_back("stored value " + QuotedKey(key) + " in " + Quoted(filePath) + " has type '" +
                               std::string(type) + "' with " + StorageName(storage) +
                               " value; it reads as the default");
    }
    into.values.insert_or_assign(std::move(key), std::move(value));
  });
}

bool KeyValueStore::OpenForWriting(bool createTable, std::string& cause) {
  std::string reason;
  int rc = sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // SQLite falls back to reading a file it may not write.
    if (sqlite3_db_readonly(db, "main") == 1) {
      // The open itself succeeded in this case, so code and message are set by hand to take the
      // common failure path.
      rc = SQLITE_READONLY;
      reason = sqlite3_errstr(rc);
    }
  }
  if (rc == SQLITE_OK) {
    std::string journalMode;
    rc = Query(db, "PRAGMA journal_mode=WAL", reason, [&](sqlite3_stmt* s) { journalMode = ColumnText(s, 0); });
    if (rc == SQLITE_OK && journalMode != "wal")
      Debug::LogWarning("KeyValueStore: " + Quoted(filePath) + " runs in journal mode '" + journalMode +
                        "' instead of WAL; writes stay durable but are slower");
  }
  if (rc == SQLITE_OK) rc = Query(db, "PRAGMA synchronous=NORMAL", reason);
  if (rc == SQLITE_OK && createTable) rc = Query(db, kCreateTable, reason);
  // Preparing needs the prefs table to exist, so these lines must follow its creation.
  if (rc == SQLITE_OK) rc = Prepare(db, kUpsert, &statements.upsert, reason);
  if (rc == SQLITE_OK) rc = Prepare(db, kRemove, &statements.remove, reason);
  if (rc == SQLITE_OK) rc = Prepare(db, kRemoveAll, &statements.removeAll, reason);
  if (rc == SQLITE_OK) rc = Prepare(db, kBegin, &statements.begin, reason);
  if (rc == SQLITE_OK) rc = Prepare(db, kCommit, &statements.commit, reason);
  if (rc == SQLITE_OK) rc = Prepare(db, kRollback, &statements.rollback, reason);
  // Taking the write lock once shows a lock held elsewhere, or a -shm that cannot be made, now rather than
  // at the first write; an empty transaction writes nothing.
  if (rc == SQLITE_OK) rc = Run(db, statements.begin, reason);
  if (rc == SQLITE_OK) rc = Run(db, statements.commit, reason);
  if (rc == SQLITE_OK) return true;
  // The system errno belongs to the connection and must be read before ReleaseDatabase closes it.
  cause = WriteCause(rc, db ? sqlite3_system_errno(db) : 0, reason, filePath);
  ReleaseDatabase();
  return false;
}

// The move must succeed before the new file is opened, because filePath names both. Returns true
// only when the new, empty store is backed by a file.
bool KeyValueStore::ReplaceUnusable(const std::string& problem) {
  std::string moveReason;
  const fs::path aside = MoveAside(filePath, moveReason);
  if (aside.empty()) {
    LogStoreError(Quoted(filePath) + " " + problem + " and cannot be moved aside (" + moveReason +
                  "); values are kept in memory only and will not be saved");
    return InMemory();
  }
  std::string cause;
  if (OpenForWriting(true, cause)) {
    LogStoreError(Quoted(filePath) + " " + problem + "; it was kept as " + Quoted(aside) +
                  " and the store starts empty in a new " + Quoted(filePath));
    return true;
  }
  LogStoreError(Quoted(filePath) + " " + problem + "; it was kept as " + Quoted(aside) +
                " and no new file can be created (" + cause + "); values are kept in memory only and will not be saved");
  return InMemory();
}

// Returns false so that Open and ReplaceUnusable can end with it directly. The map survives,
// unlike in Close, so values already loaded or set stay readable.
bool KeyValueStore::InMemory() {
  ReleaseDatabase();
  filePath.clear();
  return false;
}

void KeyValueStore::OpenInMemory() { Close(); }

void KeyValueStore::Close() {
  // CommitBatch takes the values from the map and needs the open connection, so it must run before
  // both are released. Setting the depth to 0 ends nested batches too.
  if (batchDepth > 0) {
    batchDepth = 0;
    CommitBatch();
  }
  ReleaseDatabase();
  cache.clear();
  filePath.clear();
}

void KeyValueStore::ReleaseDatabase() {
  // Statements go first, since sqlite3_close refuses a connection that still has some. Finalizing
  // or closing null does nothing, and with the members reset afterwards this can run again, or
  // after an opening that stopped halfway.
  for (sqlite3_stmt* s : {statements.upsert, statements.remove, statements.removeAll, statements.begin,
                          statements.commit, statements.rollback})
    sqlite3_finalize(s);
  statements = {};
  sqlite3_close(db);  // checkpoints the WAL when this is the last connection
  db = nullptr;
  batchKeys.clear();
  batchClearsAll = false;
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
  // The stored value is 64-bit, so it is checked before the cast: 3000000000 exceeds the int
  // maximum of 2147483647 and gives the default.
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
  // The map has no order of its own; sorting makes the result the same for the same set of keys.
  std::sort(keys.begin(), keys.end());
  return keys;
}

// ---------------------------------------------------------------------------------------------------
// Writes (memory first, then the database before returning, or at the end of the batch)
// ---------------------------------------------------------------------------------------------------

void KeyValueStore::SetInt(std::string_view key, int value) { Put(key, Value(std::int64_t{value})); }
void KeyValueStore::SetInt64(std::string_view key, std::int64_t value) { Put(key, Value(value)); }
// Widening a float to double is exact, so GetFloat gets the same number back when it narrows. A
// NaN is stored as NULL and restored by LoadRows.
void KeyValueStore::SetFloat(std::string_view key, float value) { Put(key, Value(double{value})); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) { Put(key, Value(std::string(value))); }

void KeyValueStore::Put(std::string_view key, Value value) {
  auto it = cache.find(key);
  if (it == cache.end())
    it = cache.emplace(std::string(key), std::move(value)).first;
  else
    it->second = std::move(value);
  // Passes the entry's own key. It stays valid even if the write fails, because going over to
  // memory only does not touch the map.
  Written(it->first);
}

void KeyValueStore::DeleteKey(std::string_view key) {
  auto it = cache.find(key);
  if (it == cache.end()) return;
  // Copied before the erase, which destroys the string that it->first refers to. An absent key
  // returns earlier, without a write or a call of the hook.
  const std::string deleted = it->first;
  cache.erase(it);
  Written(deleted);
}

void KeyValueStore::DeleteAll() {
  cache.clear();
  if (db && batchDepth > 0) {
    // Keys recorded earlier in the batch are covered by the full deletion. Set a, DeleteAll, set b
    // leaves only b in the list, and CommitBatch empties the table and then writes b.
    batchKeys.clear();
    batchClearsAll = true;
  } else if (db) {
    std::string reason;
    if (int rc = Run(db, statements.removeAll, reason); rc != SQLITE_OK)
      WriteFailed(rc, reason, "the deletion of every key");
  }
  // The hook runs once with an empty key, not once per removed key.
  if (writeHook) writeHook({});
}

void KeyValueStore::Written(const std::string& key) {
  if (db && batchDepth > 0) {
    // Only the key is recorded; its value is read from the map at commit. In memory-only mode
    // nothing is recorded, and the hook still runs.
    batchKeys.push_back(key);
  } else if (db) {
    std::string reason;
    // The key is already gone from the map if this was a deletion, which is how the message tells
    // the two apart.
    if (int rc = StoreKey(key, reason); rc != SQLITE_OK)
      WriteFailed(rc, reason, HasKey(key) ? QuotedKey(key) : "the deletion of " + QuotedKey(key));
  }
  if (writeHook) writeHook(key);
}

int KeyValueStore::StoreKey(const std::string& key, std::string& reason) {
  auto it = cache.find(key);
  // No entry in the map means that the row must go. Deleting a row that does not exist is no
  // error, so a key set and deleted within one batch is fine.
  if (it == cache.end()) {
    sqlite3_bind_text(statements.remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Run(db, statements.remove, reason);
  }
  // Bound from the cache entry, which outlives the statement run; Run clears the bindings.
  sqlite3_stmt* s = statements.upsert;
  const std::string& storedKey = it->first;
  sqlite3_bind_text(s, 1, storedKey.data(), static_cast<int>(storedKey.size()), SQLITE_STATIC);
  if (const auto* i = std::get_if<std::int64_t>(&it->second)) {
    sqlite3_bind_text(s, 2, kTypeInt.data(), static_cast<int>(kTypeInt.size()), SQLITE_STATIC);
    sqlite3_bind_int64(s, 3, *i);
  } else if (const auto* f = std::get_if<double>(&it->second)) {
    sqlite3_bind_text(s, 2, kTypeFloat.data(), static_cast<int>(kTypeFloat.size()), SQLITE_STATIC);
    sqlite3_bind_double(s, 3, *f);
  } else if (const auto* str = std::get_if<std::string>(&it->second)) {
    sqlite3_bind_text(s, 2, kTypeString.data(), static_cast<int>(kTypeString.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 3, str->data(), static_cast<int>(str->size()), SQLITE_STATIC);
  } else {
    // The key was bound above and Run, which otherwise clears the bindings, is not reached on this
    // branch.
    sqlite3_clear_bindings(s);
    return SQLITE_OK;  // an unreadable row loaded at open: left as it is
  }
  return Run(db, s, reason);
}

// The depth is counted in memory-only mode as well, so every EndBatch finds its partner.
void KeyValueStore::BeginBatch() { ++batchDepth; }

void KeyValueStore::EndBatch() {
  if (batchDepth == 0) {
    LogStoreError("EndBatch without a matching BeginBatch; ignored");
    return;
  }
  // With two BeginBatch calls, the first EndBatch lowers the depth from 2 to 1 and writes nothing;
  // the second reaches 0 and commits.
  if (--batchDepth == 0) CommitBatch();
}

void KeyValueStore::CommitBatch() {
  // Both records are taken out and reset first, so the next batch starts clean whether this one
  // succeeds or fails.
  std::vector<std::string> keys = std::exchange(batchKeys, {});
  const bool clearsAll = std::exchange(batchClearsAll, false);
  if (!db || (keys.empty() && !clearsAll)) return;
  std::sort(keys.begin(), keys.end());
  // Repeats collapse to one write of the final state: setting a to 1 and then to 2 stores a single
  // row with 2.
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

  std::string reason;
  int rc = Run(db, statements.begin, reason);
  // The deletion must come before the keys, which were all changed after the last DeleteAll; the
  // other way round it would wipe them.
  if (rc == SQLITE_OK && clearsAll) rc = Run(db, statements.removeAll, reason);
  for (std::size_t i = 0; rc == SQLITE_OK && i < keys.size(); ++i) rc = StoreKey(keys[i], reason);
  if (rc == SQLITE_OK) rc = Run(db, statements.commit, reason);
  if (rc == SQLITE_OK) return;

  // Read before the rollback, which can replace it with its own result.
  const int systemErrno = sqlite3_system_errno(db);
  // Zero means that a transaction is still open. After some errors SQLite has already rolled back
  // by itself, and a failed BEGIN opened none; a ROLLBACK would then only fail.
  if (!sqlite3_get_autocommit(db)) {
    std::string ignored;
    Run(db, statements.rollback, ignored);
  }
  std::string what = clearsAll ? "the deletion of every key" : "";
  for (const std::string& key : keys) what += (what.empty() ? "" : ", ") + QuotedKey(key);
  WriteFailed(rc, reason, "the batch " + what, systemErrno);
}

void KeyValueStore::WriteFailed(int rc, const std::string& reason, const std::string& what) {
  WriteFailed(rc, reason, what, sqlite3_system_errno(db));
}

void KeyValueStore::WriteFailed(int rc, const std::string& reason, const std::string& what, int systemErrno) {
  // A storage failure gives up the file for the rest of the run. Another error, such as
  // SQLITE_TOOBIG for one value, leaves the connection open, so later writes still reach the file.
  if (IsStorageFailure(rc)) {
    LogStoreError("cannot write " + what + " to " + Quoted(filePath) + " (" +
                  WriteCause(rc, systemErrno, reason, filePath) +
                  "); from now on values are kept in memory only for this run");
    // This closes db, so callers must not use the connection or its statements after WriteFailed
    // returns.
    InMemory();
    return;
  }
  LogStoreError("cannot write " + what + " to " + Quoted(filePath) + " (" + reason + "); it is kept in memory only");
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
