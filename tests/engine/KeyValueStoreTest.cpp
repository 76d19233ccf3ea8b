/*
 * Puts an SQLite-backed key-value store through real files, full disks, foreign locks and killed
 * processes. The fixture gives each test its own folder, a log capture and a store that
 * PlayerPrefs serves; tests close and reopen the store to see what reached the file, and read it
 * while open to see what is held in memory. RawDb works on the same file from outside, to spoil,
 * lock or inspect it. Checks that need fewer rights, a small disk or a SIGKILL run in forked
 * children, which answer by pipe or by the way they end.
 */
#include "engine/KeyValueStore.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <variant>

#include "engine/LogCapture.h"
#include "engine/PlayerPrefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Without an offset the file is created or replaced. With one, the bytes overwrite that place and
// the rest stays, which is how tests damage chosen pages.
void WriteFile(const fs::path& path, std::string_view bytes, std::streamoff offset = -1) {
  // in with out keeps the existing content but needs the file to exist; trunc is what creates or
  // empties it.
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out | (offset < 0 ? std::ios::trunc : std::ios::openmode{}));
  if (offset >= 0) out.seekp(offset);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A second, raw connection to a store file, as a tool would open it.
class RawDb {
 public:
  // Used as a temporary, the connection closes at the end of the statement and holds no lock when
  // the store opens next.
  explicit RawDb(const fs::path& path) { sqlite3_open(path.c_str(), &db); }
  ~RawDb() { sqlite3_close(db); }
  // ASSERT leaves only this method when it fails; the calling test records the failure and goes
  // on.
  void Exec(const char* sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db); }
  // Hands back the SQLite code, for a child process or wherever a refusal has to be handled.
  int TryExec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
  std::string FirstText(const char* sql) {
    sqlite3_stmt* s = nullptr;
    // Stays the answer when the statement does not compile or yields no row, so such a query
    // cannot pass for an empty text.
    std::string text = "(failed)";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // Finalizing a null statement does nothing, so this line also serves the failed prepare.
    sqlite3_finalize(s);
    return text;
  }

 private:
  sqlite3* db = nullptr;
};

// What a child process found: the failed expectations, one a line (empty when all held), or why it could
// not run its checks at all.
struct ChildReport {
  // When set, text holds the reason for skipping instead of failures.
  bool skipped = false;
  std::string text;
};

// Expectations checked in a child process, where gtest's own assertions would not reach the parent.
struct Checks {
  std::string failures;
  // Notes the failure and goes on, so one run of the child reports all the checks that failed.
  void That(bool ok, const std::string& what) {
    if (!ok) failures += what + "\n";
  }
};

// Has to differ from the other exit codes in use here, or the parent would take a skip for a
// result.
constexpr int kSkipExit = 77;
// Global because Skip is called from helpers that are not handed the pipe.
int childReportFd = -1;  // the pipe to the parent, in a child of InChild

// Runs body in a forked child and returns what it reported. body returns the failures; a child that
// calls Skip(reason) ends with kSkipExit.
ChildReport InChild(const std::function<std::string()>& body) {
  int channel[2];
  if (pipe(channel) != 0) return {false, "pipe failed"};
  pid_t child = fork();
  if (child < 0) return {false, "fork failed"};
  if (child == 0) {
    // The child only writes and the parent only reads, so each closes the other end.
    close(channel[0]);
    childReportFd = channel[1];
    std::string text = body();
    if (write(channel[1], text.data(), text.size()) < 0) _exit(3);
    // _exit ends the child without unwinding. Returning would run the copied fixture's TearDown,
    // which deletes the folder the parent still uses.
    _exit(0);
  }
  // While the parent held this end open, read would not report the end of the stream and the loop
  // below would hang.
  close(channel[1]);
  std::string text;
  char buffer[512];
  // Reads to the end before waiting: a report larger than the pipe's buffer would block the child
  // while the parent waited for it to exit.
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kSkipExit) return {true, text};
  // A crash or an odd exit code adds text, so the callers' comparison with an empty report fails
  // even if the child wrote nothing.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {false, text + "child ended with status " + std::to_string(status)};
  return {false, text};
}

// Ends the whole child from any call depth, so the code after a failed precondition does not run.
[[noreturn]] void Skip(const std::string& reason) {
  if (write(childReportFd, reason.data(), reason.size()) < 0) _exit(3);
  _exit(kSkipExit);
}

// In a child: gives up root (CI runs as root, whom access rights do not stop) for the user nobody.
void DropWriteRights(const fs::path& dir) {
  // The order matters: once setuid has given up root, the groups can no longer be changed. A user
  // who is not root keeps the present rights.
  if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
    Skip("cannot switch to the user nobody");
  // The folder may lie below one that the new user cannot enter. That would fail the checks for a
  // reason unrelated to the store, so the test is skipped.
  if (access(dir.c_str(), R_OK | X_OK) != 0) Skip("the test folder cannot be reached without root rights");
}

// In a child: a private mount namespace with a small tmpfs on dir, so the test can fill a real disk.
void MountSmallDisk(const fs::path& dir) {
  fs::create_directories(dir);
  // The new namespace comes first, then all mounts are made private, so the tmpfs does not show
  // outside the child. It goes away when the child ends.
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=512k") != 0)
    Skip("cannot mount a small tmpfs here (needs root or CAP_SYS_ADMIN)");
}

// Writes zeros to file until the disk is full.
void FillDisk(const fs::path& file) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return;
  // Unbuffered, so fwrite's count shows at once that the disk is full; a buffer would accept more
  // bytes than the disk can.
  std::setvbuf(f, nullptr, _IONBF, 0);
  const std::string block(4096, '\0');
  // The loop ends at the first short write.
  while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {}
  std::fclose(f);
}

// Gives each test an empty place on disk and a closed store that is already the one PlayerPrefs
// uses. Tests open it themselves, many after preparing or spoiling the file.
class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test name and process id keep runs that go on at the same time apart.
    dir = fs::path(OVITRON_TEST_TMP) / "KeyValueStore" /
          (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(getpid()));
    // The folder is removed but not made again: Open creates it, and tests that need it earlier
    // create it themselves.
    fs::remove_all(dir);
    PlayerPrefs::SetStore(&store);
  }
  void TearDown() override {
    // PlayerPrefs lets go of the store before it is closed and destroyed, and the files are
    // deleted after the close.
    PlayerPrefs::SetStore(nullptr);
    store.Close();
    fs::remove_all(dir);
  }
  fs::path File() const { return dir / KeyValueStore::kFileName; }
  // What is read after this came from the file, not from what the old session held in memory.
  void Reopen() {
    store.Close();
    ASSERT_TRUE(store.Open(dir));
  }
  std::vector<fs::path> BrokenFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
      std::string name = entry.path().filename().string();
      // The side files moved along with a broken database carry its name plus a suffix; counting
      // them would report one breakage several times.
      if (name.starts_with("prefs.sqlite3.broken-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
        found.push_back(entry.path());
    }
    // A directory is listed in no fixed order; sorting makes front() mean the same file each time.
    std::sort(found.begin(), found.end());
    return found;
  }
  int Errors() const { return log.Count(LogLevel::Error, ""); }
  // Every file in dir, by name, with its bytes.
  std::vector<std::pair<std::string, std::string>> DirectoryBytes() const {
    std::vector<std::pair<std::string, std::string>> files;
    // SQLite may create, change or remove the -wal and -shm files merely by opening a database, so
    // they say nothing about the stored content.
    for (const auto& entry : fs::directory_iterator(dir))
      if (!entry.path().filename().string().ends_with("-shm") && !entry.path().filename().string().ends_with("-wal"))
        files.emplace_back(entry.path().filename().string(), ReadFile(entry.path()));
    std::sort(files.begin(), files.end());
    return files;
  }
  // A store file holding MONEY1 = 120 and LAUNCH1 = 5, closed.
  bool WriteProgress() {
    // Answers with a bool instead of asserting, so it also serves inside a child process.
    if (!store.Open(dir)) return false;
    store.SetInt("MONEY1", 120);
    store.SetInt("LAUNCH1", 5);
    store.Close();
    return true;
  }
  bool HoldsProgress() const { return store.GetInt("MONEY1") == 120 && store.GetInt("LAUNCH1") == 5; }
  std::string LastError() const { return log.Entries().empty() ? std::string() : log.Entries().back().message; }

  LogCapture log;
  fs::path dir;
  KeyValueStore store;
};

using Stored = std::variant<int, float, std::string>;
// The type held in the variant decides which setter writes the value and which getter is expected
// to return it.
struct TypedCase {
  std::string key;
  Stored value;
};

// The value reads back with its own getter; the other getters give their defaults.
void ExpectReads(const KeyValueStore& store, const TypedCase& c) {
  SCOPED_TRACE(c.key);
  bool isInt = std::holds_alternative<int>(c.value), isFloat = std::holds_alternative<float>(c.value);
  // The defaults 7, 7.5 and dflt are values that no case stores, so a default cannot be mistaken
  // for a stored value.
  if (isInt) EXPECT_EQ(store.GetInt(c.key, 7), std::get<int>(c.value));
  else EXPECT_EQ(store.GetInt(c.key, 7), 7);
  // NaN is not equal to itself, so it needs isnan; EXPECT_EQ would fail on a correct read.
  if (!isFloat) EXPECT_EQ(store.GetFloat(c.key, 7.5f), 7.5f);
  else if (std::isnan(std::get<float>(c.value))) EXPECT_TRUE(std::isnan(store.GetFloat(c.key, 7.5f)));
  else EXPECT_EQ(store.GetFloat(c.key, 7.5f), std::get<float>(c.value));
  if (auto* s = std::get_if<std::string>(&c.value)) EXPECT_EQ(store.GetString(c.key, "dflt"), *s);
  else EXPECT_EQ(store.GetString(c.key, "dflt"), "dflt");
  EXPECT_TRUE(store.HasKey(c.key));
}

// get_if is non-null for just the held type, so one of the three setters runs.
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
  // Checked once on the open store and again after Reopen, which tells a wrong value in memory
  // from one lost on the way to the file.
  for (const TypedCase& c : cases) ExpectReads(store, c);
  Reopen();
  for (const TypedCase& c : cases) ExpectReads(store, c);
  // The key written first as a string and then as an int counts once: the second write replaced
  // the first.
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
  // Deleting an absent key is no error, as the count at the end confirms.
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
  // The explicit length 10 keeps the zero byte and the text behind it; without it the key would
  // end at nul.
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
  // Each value contains its own key, so a value filed under the wrong key would show as well.
  for (const std::string& key : keys) store.SetString(key, key + "'; DELETE FROM prefs; --");
  Reopen();
  std::vector<std::string> sorted = keys;
  // Sorting std::string compares bytes, and Keys() has to list the keys in that same order.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(store.Keys(), sorted);
  for (const std::string& key : keys) EXPECT_EQ(store.GetString(key), key + "'; DELETE FROM prefs; --");
  // Pasted into a statement this key would match every row; just its own row may go.
  store.DeleteKey("' OR '1'='1");
  Reopen();
  EXPECT_EQ(store.Keys().size(), keys.size() - 1);
}

TEST_F(KeyValueStoreTest, BrokenFileIsKeptAsideByteForByteAndTheStoreStartsEmpty) {
  auto fill = [](const fs::path& file) {
    KeyValueStore filler;
    filler.Open(file.parent_path());
    // 300 values of 200 bytes are 60000 bytes, so the 8192 bytes overwritten from offset 4096 lie
    // well inside the file.
    for (int i = 0; i < 300; ++i) filler.SetString("key" + std::to_string(i), std::string(200, 'v'));
    filler.Close();
  };
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> spoil;
    // Whether a leftover -wal file is put beside the database. It has to move aside too, since it
    // belongs to the broken file and not to the new one.
    bool staleWal;
  };
  const Case cases[] = {
      {"not a database", [](const fs::path& file) { WriteFile(file, std::string(4096, 'z')); }, true},
      {"corrupt pages",
       [&](const fs::path& file) {
         fill(file);
         WriteFile(file, std::string(8192, '\xff'), 4096);  // pages 2 and 3
       },
       true},
      // Switching such a file to WAL would rewrite its header before the check could see the damage.
      {"corrupt pages of a rollback-journal file",
       [&](const fs::path& file) {
         fill(file);
         // The raw connection is gone after this statement, so the damage that follows is done to
         // a file nobody has open.
         RawDb(file).Exec("PRAGMA journal_mode=DELETE");
         WriteFile(file, std::string(8192, '\xff'), 4096);
       },
       false},
  };
  fs::create_directories(dir);
  // Grows by one per round: the folder is not emptied between cases, so the broken files pile up
  // as they would over several launches.
  std::vector<std::string> keptBytes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // From the second round on, the store is still open from the Reopen below and has to let go of
    // the file before it is spoiled.
    store.Close();
    c.spoil(File());
    if (c.staleWal) WriteFile(fs::path(File().string() + "-wal"), "stale wal");
    // Taken before Open, which moves the file away.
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
      // Both must hold for the same file: its bytes are those just broken, and the log message
      // names it.
      if (ReadFile(aside) != keptBytes.back() || message.find(aside.string()) == std::string::npos) continue;
      found = true;
      if (c.staleWal) {
        EXPECT_EQ(ReadFile(aside.string() + "-wal"), "stale wal");
      }
    }
    EXPECT_TRUE(found) << message;
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(store.Keys().empty());
    // The new database at the old path must be a working one, so a value is sent through it and
    // back.
    store.SetInt("after", 5);
    Reopen();
    EXPECT_EQ(store.GetInt("after"), 5);
  }
  // Two later breakages left the first file as it was. front() relies on the aside names sorting
  // oldest first.
  EXPECT_EQ(ReadFile(BrokenFiles().front()), keptBytes.front());
}

TEST_F(KeyValueStoreTest, PrefsTableOfAnotherShapeIsKeptAsideUnwritten) {
  struct Case {
    const char* schema;
    // True when the table can be used as it stands; otherwise the file is moved aside and a new
    // one begun.
    bool ours;
  };
  const Case cases[] = {
      {"CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value)", true},  // a rowid table of older files
      {"CREATE TABLE prefs(key TEXT, type TEXT, value)", false},             // replaces would add rows
      {"CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value, note TEXT)", false},
      {"CREATE TABLE prefs(key TEXT, type TEXT, value, PRIMARY KEY(key, type))", false},
      {"CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value TEXT)", false},  // numbers would turn to text
      {"CREATE TABLE prefs(name TEXT PRIMARY KEY, type TEXT, value)", false},
      {"CREATE TABLE raw(k, t, v); CREATE VIEW prefs AS SELECT k AS key, t AS type, v AS value FROM raw", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.schema);
    // A clean folder for each shape, so exactly one aside file is expected below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    RawDb(File()).Exec(c.schema);
    if (c.ours) RawDb(File()).Exec("INSERT INTO prefs VALUES('MONEY1', 'int', 120)");
    // The aside file is compared with these bytes, so the store must judge the table's shape
    // before it writes anything.
    const std::string before = ReadFile(File());
    log.Clear();

    EXPECT_TRUE(store.Open(dir));
    // Holds for both outcomes: the store ends up on the accepted file or on a fresh one.
    EXPECT_TRUE(store.IsPersistent());
    if (c.ours) {
      EXPECT_EQ(Errors(), 0) << LastError();
      EXPECT_EQ(store.GetInt("MONEY1"), 120);
      EXPECT_TRUE(BrokenFiles().empty());
    } else {
      EXPECT_EQ(Errors(), 1);
      EXPECT_EQ(log.Count(LogLevel::Error, "another shape"), 1) << LastError();
      ASSERT_EQ(BrokenFiles().size(), 1u);
      EXPECT_EQ(ReadFile(BrokenFiles().front()), before);
      EXPECT_TRUE(store.Keys().empty());
    }
    store.SetInt("after", 5);
    Reopen();
    EXPECT_EQ(store.GetInt("after"), 5);
    store.Close();
  }
}

TEST_F(KeyValueStoreTest, DatabaseOfAnotherProgramIsLeftExactlyAsItIs) {
  fs::create_directories(dir);
  // Its index named prefs is not a prefs table.
  RawDb(File()).Exec("CREATE TABLE scores(name TEXT, points INT); CREATE INDEX prefs ON scores(name); "
                     "INSERT INTO scores VALUES('ana', 3)");
  const auto before = DirectoryBytes();

  // Unlike a prefs table of the wrong shape, a database without that table is not moved aside; the
  // store refuses it and runs in memory.
  EXPECT_FALSE(store.Open(dir));
  EXPECT_EQ(Errors(), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, File().string()), 1) << LastError();
  EXPECT_FALSE(store.IsPersistent());
  store.SetInt("MONEY1", 3);  // the run goes on in memory
  EXPECT_EQ(store.GetInt("MONEY1"), 3);
  // Closing must not carry the in-memory value over into the foreign file.
  store.Close();

  EXPECT_EQ(DirectoryBytes(), before);
  // Still just the table and its index: no prefs table was added.
  EXPECT_EQ(RawDb(File()).FirstText("SELECT group_concat(name) FROM sqlite_schema"), "scores,prefs");
}

TEST_F(KeyValueStoreTest, FullDiskAtLaunchLoadsEveryValueAndLeavesTheFile) {
  // The child opens its own copy of the fixture's store on a disk that the parent does not see.
  ChildReport report = InChild([this] {
    MountSmallDisk(dir);
    // The store is written while there is room; the filler then takes what is left, so the next
    // Open meets a valid file on a full disk.
    if (!WriteProgress()) return std::string("the first launch cannot write its store\n");
    FillDisk(dir / "filler");
    const std::string before = ReadFile(File());
    log.Clear();
    Checks c;
    c.That(!store.Open(dir), "Open says the store is not backed by the file");
    c.That(HoldsProgress(), "every stored value is loaded");
    c.That(Errors() == 1 && log.Count(LogLevel::Error, "disk is full") == 1, "one error naming the full disk: " + LastError());
    store.SetInt("LAUNCH1", 6);
    c.That(store.GetInt("LAUNCH1") == 6 && Errors() == 1, "the run goes on in memory without more errors");
    store.Close();
    c.That(ReadFile(File()) == before, "the file is byte for byte as it was");
    c.That(BrokenFiles().empty(), "nothing is moved aside");

    fs::remove(dir / "filler");
    log.Clear();
    c.That(store.Open(dir), "with space again the file is used");
    // LAUNCH1 is 5 again: the 6 set during the full-disk run lived in memory and was not saved.
    c.That(HoldsProgress() && Errors() == 0, "the next launch starts from the stored values");
    store.Close();
    return c.failures;
  });
  // The skip has to be declared here, in the parent, where gtest keeps the result.
  if (report.skipped) GTEST_SKIP() << report.text;
  EXPECT_EQ(report.text, "");
}

TEST_F(KeyValueStoreTest, DiskFillingUpDuringARunKeepsEveryBatchWhole) {
  ChildReport report = InChild([this] {
    MountSmallDisk(dir);
    Checks c;
    if (!store.Open(dir)) return std::string("cannot open the store\n");
    store.SetInt("MONEY1", 120);
    store.SetInt("COST1", 50);
    FillDisk(dir / "filler");
    log.Clear();
    // The batch has a small write on either side of the large one. If they were stored one by one,
    // MONEY1 could reach the file without COST1.
    store.BeginBatch();
    store.SetInt("MONEY1", 119);
    store.SetString("NOTE1", std::string(256 * 1024, 'n'));  // needs pages the disk no longer has
    store.SetInt("COST1", 49);
    store.EndBatch();
    c.That(Errors() == 1 && log.Count(LogLevel::Error, "disk is full") == 1, "one error naming the full disk: " + LastError());
    // None of the batch was stored, so the error has to name its small keys too, not just the
    // value that did not fit.
    c.That(log.Count(LogLevel::Error, "'MONEY1'") == 1 && log.Count(LogLevel::Error, "'COST1'") == 1,
           "the error names the batch's keys: " + LastError());
    c.That(!store.IsPersistent() && store.GetInt("MONEY1") == 119 && store.GetInt("COST1") == 49,
           "the run goes on in memory with the new values");
    store.SetInt("MONEY1", 118);
    c.That(Errors() == 1, "later writes add no error");
    store.Close();

    fs::remove(dir / "filler");
    c.That(store.Open(dir), "with space again the file is used");
    // 120 and 50 are the values from before the batch. The later 118 is gone as well, since the
    // store had left the file by then.
    c.That(store.GetInt("MONEY1") == 120 && store.GetInt("COST1") == 50 && !store.HasKey("NOTE1"),
           "the file holds the values from before the failed batch, none of the batch");
    store.Close();
    return c.failures;
  });
  if (report.skipped) GTEST_SKIP() << report.text;
  EXPECT_EQ(report.text, "");
}

TEST_F(KeyValueStoreTest, ReadOnlyFileOrFolderLoadsEveryValueAndLeavesTheFile) {
  struct Case {
    const char* name;
    // One of the two blocks writing in each case. A writable file in a read-only folder is still a
    // problem, because SQLite creates its journal files beside the database.
    mode_t dirMode, fileMode;
    const char* cause;
  };
  const Case cases[] = {
      {"read-only file", 0777, 0444, "the file is read-only"},
      {"read-only folder", 0555, 0666, "the folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    ASSERT_TRUE(WriteProgress());
    ASSERT_EQ(chmod(File().c_str(), c.fileMode), 0);
    ASSERT_EQ(chmod(dir.c_str(), c.dirMode), 0);
    const auto before = DirectoryBytes();
    ChildReport report = InChild([&] {
      // Comes before Open, since root would ignore the modes set above.
      DropWriteRights(dir);
      log.Clear();
      Checks k;
      k.That(!store.Open(dir), "Open says the store is not backed by the file");
      k.That(HoldsProgress(), "every stored value is loaded");
      k.That(Errors() == 1 && log.Count(LogLevel::Error, c.cause) == 1, "one error naming the cause: " + LastError());
      store.SetInt("LAUNCH1", 6);
      k.That(store.GetInt("LAUNCH1") == 6 && Errors() == 1, "the run goes on in memory without more errors");
      store.Close();
      return k.failures;
    });
    // The folder is made writable again before the skip below can leave the test, so TearDown can
    // delete what is in it.
    chmod(dir.c_str(), 0755);
    if (report.skipped) GTEST_SKIP() << report.text;
    EXPECT_EQ(report.text, "");
    EXPECT_EQ(DirectoryBytes(), before);  // nothing moved aside or rewritten
    ASSERT_TRUE(store.Open(dir));
    EXPECT_TRUE(HoldsProgress());
    store.Close();
  }
}

TEST_F(KeyValueStoreTest, LockHeldByAnotherProcessNeverMovesTheFile) {
  struct Case {
    const char* name;
    const char* journalMode;
    const char* lock;
    bool readable;  // a WAL writer lets readers in; an exclusive rollback lock does not
  };
  const Case cases[] = {
      {"a writer of the WAL file", "PRAGMA journal_mode=WAL",
       "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES('MONEY1', 'int', 999)", true},
      {"an exclusive lock on a rollback-journal file", "PRAGMA journal_mode=DELETE", "BEGIN EXCLUSIVE", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    ASSERT_TRUE(WriteProgress());
    // The journal mode set here is what the lock holder and the store both meet when they open the
    // file.
    RawDb(File()).Exec(c.journalMode);
    // Two pipes keep the processes in step: the child reports on ready that it has the lock, then
    // keeps it until a byte arrives on release.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
      RawDb tool(File());
      char byte = tool.TryExec(c.lock) == SQLITE_OK ? 'y' : 'n';
      // Blocks here with the transaction open for as long as the parent tests the store.
      if (write(ready[1], &byte, 1) != 1 || read(release[0], &byte, 1) < 0) _exit(3);
      tool.TryExec("ROLLBACK");
      _exit(0);
    }
    char locked = 0;
    ASSERT_EQ(read(ready[0], &locked, 1), 1);
    // Without this check a lock that was not obtained would make the test examine an ordinary
    // open.
    ASSERT_EQ(locked, 'y');
    const auto before = DirectoryBytes();
    log.Clear();

    EXPECT_FALSE(store.Open(dir));  // waits for the lock, then goes on without the file
    EXPECT_EQ(Errors(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "locked by another process"), 1) << LastError();
    // The holder has set MONEY1 to 999 without committing, so a reader must still see 120.
    if (c.readable)
      EXPECT_TRUE(HoldsProgress());  // what is committed, not the other process's open transaction
    else
      EXPECT_TRUE(store.Keys().empty());
    store.SetInt("LAUNCH1", 6);
    EXPECT_EQ(store.GetInt("LAUNCH1"), 6);
    store.Close();

    char go = 'g';
    // Sent after the store is closed, so the whole session ran against the lock.
    ASSERT_EQ(write(release[1], &go, 1), 1);
    waitpid(holder, nullptr, 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
    EXPECT_EQ(DirectoryBytes(), before);
    // The holder has rolled back and exited, and the same file opens normally with the old values.
    ASSERT_TRUE(store.Open(dir));
    EXPECT_TRUE(HoldsProgress());
    store.Close();
  }
}

TEST_F(KeyValueStoreTest, BatchIsStoredWholeOrNotAtAllWhenTheProcessIsKilled) {
  enum class KillAt { AfterFirstWrite, AfterNestedEnd, AfterEnd };
  struct Case {
    const char* name;
    KillAt at;
    bool stored;
  };
  const Case cases[] = {
      {"after the batch's first write", KillAt::AfterFirstWrite, false},
      {"after a nested batch ended", KillAt::AfterNestedEnd, false},
      {"once EndBatch returned", KillAt::AfterEnd, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    ASSERT_TRUE(WriteProgress());
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child uses a store of its own: an SQLite connection must not be carried across a fork.
      KeyValueStore writer;
      if (!writer.Open(dir)) _exit(2);
      writer.BeginBatch();
      writer.SetInt("MONEY1", 119);
      // SIGKILL cannot be caught, so no destructor runs and nothing is committed or rolled back on
      // the way out.
      if (c.at == KillAt::AfterFirstWrite) raise(SIGKILL);
      writer.BeginBatch();
      writer.SetInt("COST1", 49);
      writer.DeleteKey("LAUNCH1");
      // Ends just the inner level. The second case is killed right after it and expects none of
      // the batch in the file.
      writer.EndBatch();
      if (c.at == KillAt::AfterNestedEnd) raise(SIGKILL);
      // Exit code 4 is no SIGKILL, so the parent's check on how the child ended turns it into a
      // failure.
      if (writer.GetInt("MONEY1") != 119 || writer.HasKey("LAUNCH1")) _exit(4);  // reads see the batch
      writer.EndBatch();
      raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Proves that the child came as far as its kill; an early exit would leave the old values and
    // let the first two cases pass for nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early, status " << status;

    ASSERT_TRUE(store.Open(dir));
    EXPECT_EQ(Errors(), 0) << LastError();
    if (c.stored) {
      EXPECT_EQ(store.GetInt("MONEY1"), 119);
      EXPECT_EQ(store.GetInt("COST1"), 49);
      // Deletions belong to the batch as much as writes do.
      EXPECT_FALSE(store.HasKey("LAUNCH1"));
    } else {
      EXPECT_TRUE(HoldsProgress());
      EXPECT_FALSE(store.HasKey("COST1"));
    }
    store.Close();
  }
}

TEST_F(KeyValueStoreTest, BatchTheDatabaseRefusesStoresNoneOfItsValues) {
  ASSERT_TRUE(WriteProgress());
  ASSERT_TRUE(store.Open(dir));
  // Added from outside while the store is open. It refuses just COST1, after MONEY1 has already
  // been accepted within the same batch.
  RawDb(File()).Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'COST1' "
                     "BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
  store.BeginBatch();
  store.SetInt("MONEY1", 119);
  store.SetInt("COST1", 49);
  store.EndBatch();
  EXPECT_EQ(Errors(), 1);
  for (const char* part : {"'MONEY1'", "'COST1'", "disk says no"}) EXPECT_EQ(log.Count(LogLevel::Error, part), 1) << part;
  EXPECT_EQ(store.GetInt("MONEY1"), 119);  // kept in memory
  // A refused statement does not make the store give up its file, unlike a full disk.
  EXPECT_TRUE(store.IsPersistent());
  store.SetInt("LAUNCH1", 6);  // later writes are stored
  Reopen();
  // The failed batch is not retried: the later write of LAUNCH1 reached the file, but the 119 held
  // in memory did not go with it.
  EXPECT_EQ(store.GetInt("MONEY1"), 120);
  EXPECT_FALSE(store.HasKey("COST1"));
  EXPECT_EQ(store.GetInt("LAUNCH1"), 6);
}

TEST_F(KeyValueStoreTest, DeleteAllInsideABatchKeepsTheWritesAfterIt) {
  ASSERT_TRUE(WriteProgress());
  ASSERT_TRUE(store.Open(dir));
  store.BeginBatch();
  store.SetInt("before", 1);
  // Removes the earlier write of this batch and the two values stored before it, so one key is
  // left in the end.
  store.DeleteAll();
  store.SetInt("after", 2);
  store.EndBatch();
  store.EndBatch();  // unmatched: logged, nothing else
  EXPECT_EQ(log.Count(LogLevel::Error, "EndBatch"), 1);
  Reopen();
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"after"}));
}

TEST_F(KeyValueStoreTest, UncreatableDirectoryRunsInMemory) {
  fs::create_directories(dir);
  // A plain file where a folder is needed stops even root from creating the path, so no rights
  // have to be changed.
  WriteFile(dir / "plain-file", "x");
  EXPECT_FALSE(store.Open(dir / "plain-file" / "data"));
  EXPECT_EQ(log.Count(LogLevel::Error, (dir / "plain-file" / "data").string()), 1);
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(store.FilePath().empty());
  store.SetString("s", "kept");
  store.SetInt("i", 3);
  EXPECT_EQ(store.GetString("s"), "kept");
  EXPECT_EQ(store.GetInt("i"), 3);
  // Flushing without a file adds no second error, as the count below shows.
  store.Flush();
  EXPECT_EQ(Errors(), 1);
}

TEST_F(KeyValueStoreTest, RefusedWriteIsLoggedWithTheKeyAndKeptInMemory) {
  ASSERT_TRUE(store.Open(dir));
  store.SetInt("saved", 1);
  // The condition on the key limits the refusal to one value, so the test can show that its
  // neighbours are still written.
  RawDb(File()).Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'refused' "
                     "BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
  store.SetInt("refused", 2);
  EXPECT_EQ(log.Count(LogLevel::Error, "'refused'"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "disk says no"), 1);
  EXPECT_EQ(store.GetInt("refused"), 2);
  store.SetInt("saved", 3);  // the store goes on writing other keys
  Reopen();
  EXPECT_EQ(store.GetInt("saved"), 3);
  // The value was readable during the session but did not reach the file, so it is gone after
  // Reopen.
  EXPECT_FALSE(store.HasKey("refused"));
}

TEST_F(KeyValueStoreTest, BadStoredRowsAreLoggedAndReadAsDefaults) {
  ASSERT_TRUE(store.Open(dir));
  store.SetInt("good", 5);
  store.Close();
  // 1099511627776 is 2 to the power of 40, too large for an int. The others have an unknown type
  // name, or a value whose SQLite type does not fit the declared one.
  RawDb(File()).Exec("INSERT INTO prefs VALUES('huge', 'int', 1099511627776), ('odd', 'bool', 1), "
                     "('textInt', 'int', '12'), ('blobString', 'string', x'00ff')");
  ASSERT_TRUE(store.Open(dir));
  for (const char* key : {"'odd'", "'textInt'", "'blobString'"}) EXPECT_EQ(log.Count(LogLevel::Error, key), 1) << key;
  EXPECT_EQ(Errors(), 3);  // a 64-bit integer is a valid value: it logs nothing
  EXPECT_EQ(store.GetInt("good"), 5);
  EXPECT_EQ(store.GetInt64("huge"), 1099511627776);
  // Too large gives the default instead of a cut value; the low 32 bits of this number are 0,
  // which would look like a real one.
  EXPECT_EQ(store.GetInt("huge", -1), -1);
  EXPECT_EQ(store.GetInt("odd", -1), -1);
  EXPECT_EQ(store.GetInt("textInt", -1), -1);
  EXPECT_EQ(store.GetString("blobString", "d"), "d");
  EXPECT_TRUE(store.HasKey("odd"));  // still there, and deletable
  // A row that cannot be read must not stay in the file for good, so deleting it has to work.
  store.DeleteKey("odd");
  Reopen();
  EXPECT_FALSE(store.HasKey("odd"));
}

TEST_F(KeyValueStoreTest, KilledWriterLosesNothingItReportedWritten) {
  int progress[2];
  ASSERT_EQ(pipe(progress), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child keeps the write end and the parent the read end, so the parent's reads finish once
    // the child is dead.
    close(progress[0]);
    KeyValueStore writer;
    if (!writer.Open(dir)) _exit(2);
    for (int i = 0; i < 1000000; ++i) {
      writer.SetInt("count", i);
      writer.SetString("item" + std::to_string(i), "value " + std::to_string(i));
      writer.SetFloat("ratio", static_cast<float>(i) / 4);
      // Reported after the three writes have returned, so a number in the pipe stands for values
      // that must survive.
      if (write(progress[1], &i, sizeof i) != sizeof i) _exit(3);
    }
    _exit(0);
  }
  close(progress[1]);
  int last = -1, reported;
  while (last < 400 && read(progress[0], &reported, sizeof reported) == sizeof reported) last = reported;
  // The kill lands at an arbitrary point of a round. Reports still in the pipe are read
  // afterwards, so last is the newest one made.
  kill(child, SIGKILL);
  while (read(progress[0], &reported, sizeof reported) == sizeof reported) last = reported;
  close(progress[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early, status " << status;
  // Makes sure that enough rounds were written for the comparison to mean something.
  ASSERT_GE(last, 400);

  EXPECT_EQ(RawDb(File()).FirstText("PRAGMA integrity_check"), "ok");
  ASSERT_TRUE(store.Open(dir));
  EXPECT_EQ(Errors(), 0);
  int count = store.GetInt("count", -1);
  // The child may have stored the next count and died before reporting it, so one ahead is right
  // as well.
  EXPECT_TRUE(count == last || count == last + 1) << count << " vs last reported " << last;
  // For the same reason the ratio may already belong to the next round, which makes it larger but
  // not smaller.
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
  // Read from the store itself, to show that the static calls went to it and not to the built-in
  // one.
  EXPECT_EQ(store.GetInt("coins"), 12);
  EXPECT_EQ(&PlayerPrefs::Store(), &store);

  PlayerPrefs::SetStore(nullptr);  // the built-in store, in memory
  EXPECT_FALSE(PlayerPrefs::Store().IsPersistent());
  // The two stores share nothing: switching swaps the whole set of values.
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  PlayerPrefs::SetInt("builtInOnly", 1);

  PlayerPrefs::SetStore(&store);
  EXPECT_FALSE(PlayerPrefs::HasKey("builtInOnly"));
  EXPECT_EQ(PlayerPrefs::GetString("lang"), "fr");
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
  PlayerPrefs::DeleteKey("lang");
  EXPECT_EQ(PlayerPrefs::GetString("lang", "en"), "en");
  // Empties the current store alone; the built-in one still has its key below.
  PlayerPrefs::DeleteAll();
  Reopen();
  EXPECT_TRUE(store.Keys().empty());

  PlayerPrefs::SetStore(nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("builtInOnly"), 1);  // the built-in store keeps its values
  // The built-in store outlives this test, so its key is removed to keep it from later ones.
  PlayerPrefs::DeleteKey("builtInOnly");
}

}  // namespace
}  // namespace engine
