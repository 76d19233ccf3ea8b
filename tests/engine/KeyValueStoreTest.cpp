/*
 * Exercises the SQLite-backed key-value store and the PlayerPrefs front end that forwards to it.
 * Most tests write through the store, close and reopen it, then read again, so that the values
 * must come from the file and not from memory. Others damage, lock or edit the file from outside,
 * through raw bytes or a second SQLite connection, and check the fallback, the logged errors and
 * what survives. One test kills a writing child process to check durability. The fixture gives
 * each test its own folder and makes its store the one PlayerPrefs uses until teardown.
 */
#include "engine/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <variant>

#include "engine/LogCapture.h"
#include "engine/PlayerPrefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Returns all bytes of the file, or an empty string if it cannot be opened.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Without an offset the file is created or emptied first. With one, the bytes are written over the
// existing content at that place and the rest stays, so the file must already exist.
void WriteFile(const fs::path& path, std::string_view bytes, std::streamoff offset = -1) {
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out | (offset < 0 ? std::ios::trunc : std::ios::openmode{}));
  if (offset >= 0) out.seekp(offset);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A second, raw connection to a store file, as a tool would open it.
class RawDb {
 public:
  explicit RawDb(const fs::path& path) { sqlite3_open(path.c_str(), &db); }
  ~RawDb() { sqlite3_close(db); }
  // The assertion returns from Exec alone; the calling test goes on after a failed statement.
  void Exec(const char* sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db); }
  // Gives the first column of the first row, or "(failed)" when the statement does not compile or
  // yields no row.
  std::string FirstText(const char* sql) {
    sqlite3_stmt* s = nullptr;
    std::string text = "(failed)";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    return text;
  }

 private:
  sqlite3* db = nullptr;
};

class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs of the same test out of each other's folder. The folder
    // is only removed here, not made: Open has to create it.
    dir = fs::path(OVITRON_TEST_TMP) / "KeyValueStore" /
          (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(getpid()));
    fs::remove_all(dir);
    PlayerPrefs::SetStore(&store);
  }
  void TearDown() override {
    // PlayerPrefs holds a pointer to the store member, so it must let go before the fixture is
    // destroyed.
    PlayerPrefs::SetStore(nullptr);
    store.Close();
    fs::remove_all(dir);
  }
  fs::path File() const { return dir / KeyValueStore::kFileName; }
  // Drops the state in memory, so that later reads show what reached the file.
  void Reopen() {
    store.Close();
    ASSERT_TRUE(store.Open(dir));
  }
  // Finds the database files that were set aside, sorted by name. Their -wal and -shm companions
  // are left out, so the count equals the number of breakages.
  std::vector<fs::path> BrokenFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
      std::string name = entry.path().filename().string();
      if (name.starts_with("prefs.sqlite3.broken-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
        found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
  }
  // The empty text matches every message, so this counts all errors since the log was last
  // cleared.
  int Errors() const { return log.Count(LogLevel::Error, ""); }

  LogCapture log;
  fs::path dir;
  KeyValueStore store;
};

using Stored = std::variant<int, float, std::string>;
struct TypedCase {
  std::string key;
  Stored value;
};

// The value reads back with its own getter; the other getters give their defaults.
void ExpectReads(const KeyValueStore& store, const TypedCase& c) {
  // The defaults 7, 7.5 and "dflt" appear in no case, so a default cannot be mistaken for a stored
  // value.
  SCOPED_TRACE(c.key);
  bool isInt = std::holds_alternative<int>(c.value), isFloat = std::holds_alternative<float>(c.value);
  if (isInt) EXPECT_EQ(store.GetInt(c.key, 7), std::get<int>(c.value));
  else EXPECT_EQ(store.GetInt(c.key, 7), 7);
  // NaN is unequal even to itself, so it needs its own check instead of EXPECT_EQ.
  if (!isFloat) EXPECT_EQ(store.GetFloat(c.key, 7.5f), 7.5f);
  else if (std::isnan(std::get<float>(c.value))) EXPECT_TRUE(std::isnan(store.GetFloat(c.key, 7.5f)));
  else EXPECT_EQ(store.GetFloat(c.key, 7.5f), std::get<float>(c.value));
  if (auto* s = std::get_if<std::string>(&c.value)) EXPECT_EQ(store.GetString(c.key, "dflt"), *s);
  else EXPECT_EQ(store.GetString(c.key, "dflt"), "dflt");
  EXPECT_TRUE(store.HasKey(c.key));
}

// The variant holds one type at a time, so exactly one of these setters runs.
void Write(KeyValueStore& store, const TypedCase& c) {
  if (auto* i = std::get_if<int>(&c.value)) store.SetInt(c.key, *i);
  if (auto* f = std::get_if<float>(&c.value)) store.SetFloat(c.key, *f);
  if (auto* s = std::get_if<std::string>(&c.value)) store.SetString(c.key, *s);
}

TEST_F(KeyValueStoreTest, EveryTypeRoundTripsAcrossReopenAndOtherTypesReadAsDefault) {
  const std::vector<TypedCase> cases = {
      {"zero", 0},
      {"MONEY1", 1250},
      {"intMin", std::numeric_limits<int>::min()},
      {"intMax", std::numeric_limits<int>::max()},
      {"volume", 0.75f},
      {"tiny", -1.0e-30f},
      {"infinite", std::numeric_limits<float>::infinity()},
      {"nan", std::numeric_limits<float>::quiet_NaN()},
      {"name", std::string("Jérôme 🧪")},
      {"empty", std::string()},
      {"json", std::string(R"({"a":[1,2],"b":"x"})")},
      {"long", std::string(100000, 'x')},
      {"retyped", 42},
  };
  ASSERT_TRUE(store.Open(dir));
  EXPECT_EQ(store.FilePath(), File());
  store.SetString("retyped", "was a string");  // the last write decides the type
  for (const TypedCase& c : cases) Write(store, c);
  for (const TypedCase& c : cases) ExpectReads(store, c);
  Reopen();
  for (const TypedCase& c : cases) ExpectReads(store, c);
  EXPECT_EQ(store.Keys().size(), cases.size());
  EXPECT_EQ(store.GetInt("absent", -3), -3);
  EXPECT_FALSE(store.HasKey("absent"));
  EXPECT_EQ(Errors(), 0);
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllReachTheFile) {
  ASSERT_TRUE(store.Open(dir));
  store.SetInt("a", 1);
  store.SetFloat("b", 2.0f);
  store.SetString("c", "3");
  store.DeleteKey("b");
  // Deleting a key that was never set is no error, as the count at the end confirms.
  store.DeleteKey("never-set");
  EXPECT_FALSE(store.HasKey("b"));
  Reopen();
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(store.GetFloat("b", -1.0f), -1.0f);
  store.DeleteAll();
  EXPECT_TRUE(store.Keys().empty());
  Reopen();
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_EQ(store.GetInt("a", 9), 9);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(KeyValueStoreTest, KeysAndValuesWithQuotesAndSqlAreStoredVerbatim) {
  // The explicit length 10 (3 + 1 + 6) keeps the embedded nul and what follows it; without it the
  // key would end at "nul". The empty string is a valid key too.
  const std::vector<std::string> keys = {
      "it's",
      "\"double\"",
      "x'); DROP TABLE prefs; --",
      "' OR '1'='1",
      "",
      std::string("nul\0inside", 10),
      "%_*?\\",
  };
  ASSERT_TRUE(store.Open(dir));
  for (const std::string& key : keys) store.SetString(key, key + "'; DELETE FROM prefs; --");
  Reopen();
  std::vector<std::string> sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(store.Keys(), sorted);
  for (const std::string& key : keys) EXPECT_EQ(store.GetString(key), key + "'; DELETE FROM prefs; --");
  store.DeleteKey("' OR '1'='1");
  Reopen();
  // Exactly one row may go: if the key were pasted into the statement as SQL, its OR condition
  // would match every row.
  EXPECT_EQ(store.Keys().size(), keys.size() - 1);
}

TEST_F(KeyValueStoreTest, BrokenFileIsKeptAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    void (*spoil)(const fs::path& file);
  };
  const Case cases[] = {
      {"not a database", [](const fs::path& file) { WriteFile(file, std::string(4096, 'z')); }},
      {"corrupt pages",
       [](const fs::path& file) {
         KeyValueStore filler;
         filler.Open(file.parent_path());
         // 300 values of 200 bytes take at least 60,000 bytes, so the file reaches well past the
         // overwritten range, 4096 to 12287. The first page stays intact, so the file still begins
         // like a valid database.
         for (int i = 0; i < 300; ++i) filler.SetString("key" + std::to_string(i), std::string(200, 'v'));
         filler.Close();
         WriteFile(file, std::string(8192, '\xff'), 4096);  // pages 2 and 3
       }},
  };
  fs::create_directories(dir);
  std::vector<std::string> keptBytes;
  // Both cases use the same folder, so the second breakage happens with the first aside file
  // already there.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // From the second round on, the store is still open from the round before and must release the
    // file before it is spoiled.
    store.Close();
    c.spoil(File());
    WriteFile(fs::path(File().string() + "-wal"), "stale wal");
    // Taken before Open moves the file away, for comparison with the aside copy.
    keptBytes.push_back(ReadFile(File()));
    log.Clear();

    EXPECT_TRUE(store.Open(dir));
    std::vector<fs::path> broken = BrokenFiles();
    ASSERT_EQ(broken.size(), keptBytes.size());  // a second breakage never replaces the first
    ASSERT_EQ(Errors(), 1);
    const std::string& message = log.Entries().back().message;
    EXPECT_NE(message.find(File().string()), std::string::npos) << message;
    // The newest aside file holds exactly what was broken, its WAL beside it.
    bool found = false;
    for (const fs::path& aside : broken) {
      if (ReadFile(aside) != keptBytes.back() || message.find(aside.string()) == std::string::npos) continue;
      found = true;
      EXPECT_EQ(ReadFile(aside.string() + "-wal"), "stale wal");
    }
    EXPECT_TRUE(found) << message;
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(store.Keys().empty());
    store.SetInt("after", 5);
    Reopen();
    EXPECT_EQ(store.GetInt("after"), 5);
  }
  // After both rounds the first aside file, which sorts first by name, must still hold its
  // original bytes.
  EXPECT_EQ(ReadFile(BrokenFiles().front()), keptBytes.front());
}

TEST_F(KeyValueStoreTest, FileLockedByAnotherProgramIsLeftInPlace) {
  ASSERT_TRUE(store.Open(dir));
  store.SetInt("kept", 4);
  store.Close();
  {
    RawDb tool(File());
    // In WAL mode an exclusive transaction would still let others read. With a rollback journal it
    // shuts out readers as well, so Open really meets a lock.
    tool.Exec("PRAGMA journal_mode=DELETE");
    tool.Exec("BEGIN EXCLUSIVE");
    EXPECT_FALSE(store.Open(dir));  // waits for the lock, then gives up
    EXPECT_EQ(log.Count(LogLevel::Error, "in use"), 1);
    EXPECT_FALSE(store.IsPersistent());
    tool.Exec("COMMIT");
  }
  // A lock is not damage: the file must not be set aside, and its data is there again once the
  // tool has closed.
  EXPECT_TRUE(BrokenFiles().empty());
  Reopen();
  EXPECT_EQ(store.GetInt("kept"), 4);
}

TEST_F(KeyValueStoreTest, UncreatableDirectoryRunsInMemory) {
  fs::create_directories(dir);
  WriteFile(dir / "plain-file", "x");
  // A regular file stands where a parent folder is needed, so the directory cannot be created.
  EXPECT_FALSE(store.Open(dir / "plain-file" / "data"));
  EXPECT_EQ(log.Count(LogLevel::Error, (dir / "plain-file" / "data").string()), 1);
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(store.FilePath().empty());
  store.SetString("s", "kept");
  store.SetInt("i", 3);
  EXPECT_EQ(store.GetString("s"), "kept");
  EXPECT_EQ(store.GetInt("i"), 3);
  store.Flush();
  // Only the failed Open is logged; writes and a flush in memory add no further errors.
  EXPECT_EQ(Errors(), 1);
}

TEST_F(KeyValueStoreTest, RefusedWriteIsLoggedWithTheKeyAndKeptInMemory) {
  ASSERT_TRUE(store.Open(dir));
  store.SetInt("saved", 1);
  // The trigger makes SQLite reject inserts of this one key while the store is open. The temporary
  // connection closes at the end of the statement, but the trigger stays in the file.
  RawDb(File()).Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'refused' "
                     "BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
  store.SetInt("refused", 2);
  EXPECT_EQ(log.Count(LogLevel::Error, "'refused'"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "disk says no"), 1);
  EXPECT_EQ(store.GetInt("refused"), 2);
  store.SetInt("saved", 3);  // the store goes on writing other keys
  Reopen();
  EXPECT_EQ(store.GetInt("saved"), 3);
  // The refused value lived only in memory, so it is gone after the reopen, while the later write
  // to the other key is kept.
  EXPECT_FALSE(store.HasKey("refused"));
}

TEST_F(KeyValueStoreTest, BadStoredRowsAreLoggedAndReadAsDefaults) {
  ASSERT_TRUE(store.Open(dir));
  store.SetInt("good", 5);
  store.Close();
  // Four rows that the store's setters would not write: 1099511627776 is 2^40 and does not fit an
  // int, "bool" is not a type the store knows, and the last two hold text and a blob under types
  // that do not match.
  RawDb(File()).Exec("INSERT INTO prefs VALUES('huge', 'int', 1099511627776), ('odd', 'bool', 1), "
                     "('textInt', 'int', '12'), ('blobString', 'string', x'00ff')");
  ASSERT_TRUE(store.Open(dir));
  for (const char* key : {"'huge'", "'odd'", "'textInt'", "'blobString'"}) EXPECT_EQ(log.Count(LogLevel::Error, key), 1) << key;
  EXPECT_EQ(store.GetInt("good"), 5);
  EXPECT_EQ(store.GetInt("huge", -1), -1);
  EXPECT_EQ(store.GetInt("odd", -1), -1);
  EXPECT_EQ(store.GetInt("textInt", -1), -1);
  EXPECT_EQ(store.GetString("blobString", "d"), "d");
  EXPECT_TRUE(store.HasKey("odd"));  // still there, and deletable
  store.DeleteKey("odd");
  Reopen();
  EXPECT_FALSE(store.HasKey("odd"));
}

// The child writes numbered rounds and reports each through a pipe; the parent kills it midway and
// checks that every reported round is in the file.
TEST_F(KeyValueStoreTest, KilledWriterLosesNothingItReportedWritten) {
  int progress[2];
  ASSERT_EQ(pipe(progress), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child leaves only through _exit or the kill, so it never runs the fixture's teardown,
  // which would delete the folder under test.
  if (child == 0) {
    close(progress[0]);
    KeyValueStore writer;
    if (!writer.Open(dir)) _exit(2);
    // Far more rounds than the parent waits for, so that the child is still writing when the
    // signal arrives.
    for (int i = 0; i < 1000000; ++i) {
      writer.SetInt("count", i);
      writer.SetString("item" + std::to_string(i), "value " + std::to_string(i));
      writer.SetFloat("ratio", static_cast<float>(i) / 4);
      // Sent only after all three writes of the round have returned, so a reported number stands
      // for a finished round.
      if (write(progress[1], &i, sizeof i) != sizeof i) _exit(3);
    }
    _exit(0);
  }
  // The parent must close its own copy of the write end, or the reads after the kill would never
  // see the end of the pipe.
  close(progress[1]);
  int last = -1, reported;
  while (last < 400 && read(progress[0], &reported, sizeof reported) == sizeof reported) last = reported;
  // Rounds reported before the child died may still sit in the pipe; the next loop drains them, so
  // that last is the final report.
  kill(child, SIGKILL);
  while (read(progress[0], &reported, sizeof reported) == sizeof reported) last = reported;
  close(progress[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early, status " << status;
  ASSERT_GE(last, 400);

  EXPECT_EQ(RawDb(File()).FirstText("PRAGMA integrity_check"), "ok");
  ASSERT_TRUE(store.Open(dir));
  EXPECT_EQ(Errors(), 0);
  int count = store.GetInt("count", -1);
  // The child may die after storing the next count but before reporting it. With 400 reported
  // last, both 400 and 401 are correct.
  EXPECT_TRUE(count == last || count == last + 1) << count << " vs last reported " << last;
  EXPECT_GE(store.GetFloat("ratio"), static_cast<float>(last) / 4);
  for (int i = 0; i <= last; ++i)
    ASSERT_EQ(store.GetString("item" + std::to_string(i)), "value " + std::to_string(i)) << i;
}

TEST_F(KeyValueStoreTest, PlayerPrefsServesTheCurrentStore) {
  ASSERT_TRUE(store.Open(dir));
  PlayerPrefs::SetInt("coins", 12);
  PlayerPrefs::SetFloat("volume", 0.5f);
  PlayerPrefs::SetString("lang", "fr");
  PlayerPrefs::Save();
  EXPECT_EQ(store.GetInt("coins"), 12);
  EXPECT_EQ(&PlayerPrefs::Store(), &store);

  // The two stores are separate: neither sees the keys written to the other.
  PlayerPrefs::SetStore(nullptr);  // the built-in store, in memory
  EXPECT_FALSE(PlayerPrefs::Store().IsPersistent());
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  PlayerPrefs::SetInt("builtInOnly", 1);

  PlayerPrefs::SetStore(&store);
  EXPECT_FALSE(PlayerPrefs::HasKey("builtInOnly"));
  EXPECT_EQ(PlayerPrefs::GetString("lang"), "fr");
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
  PlayerPrefs::DeleteKey("lang");
  EXPECT_EQ(PlayerPrefs::GetString("lang", "en"), "en");
  PlayerPrefs::DeleteAll();
  Reopen();
  EXPECT_TRUE(store.Keys().empty());

  PlayerPrefs::SetStore(nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("builtInOnly"), 1);  // the built-in store keeps its values
  // The built-in store outlives this test, so its key is removed for the tests that follow.
  PlayerPrefs::DeleteKey("builtInOnly");
}

}  // namespace
}  // namespace engine
