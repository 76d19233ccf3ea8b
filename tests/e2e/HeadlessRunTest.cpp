// Runs the real executable headless and checks what a player would keep: stored progress and log lines.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "e2e/GameRun.h"

namespace fs = std::filesystem;

namespace {

using e2e::FreshDir;
using e2e::RunGame;
using e2e::RunResult;

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  // Moves on by one character, so overlapping matches count too: "aa" is found twice in "aaa".
  for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
  return n;
}

// Reads one integer row of the store straight from the file.
std::optional<long long> StoredInt(const fs::path& db, const std::string& key) {
  sqlite3* h = nullptr;
  // Read-only, so asking about a store that does not exist yet fails and does not create it.
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite can hand out a handle even when opening fails, and it still has to be closed.
    sqlite3_close(h);
    return std::nullopt;
  }
  std::optional<long long> out;
  sqlite3_stmt* st = nullptr;
  // Fails while the table does not exist yet, which leaves the answer empty; the polling in the
  // kill test relies on that.
  if (sqlite3_prepare_v2(h, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_int64(st, 0);
  }
  // Must come before the close, which refuses a connection with open statements; finalizing null
  // does nothing.
  sqlite3_finalize(st);
  sqlite3_close(h);
  return out;
}

std::string IntegrityCheck(const fs::path& db) {
  sqlite3* h = nullptr;
  std::string result = "cannot open";
  // Opened for writing, unlike StoredInt, so SQLite can recover a journal left by a killed process
  // before it checks.
  if (sqlite3_open(db.c_str(), &h) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // The text belongs to the statement and goes with it, so result already holds a copy.
    sqlite3_finalize(st);
  }
  sqlite3_close(h);
  return result;
}

TEST(HeadlessRun, TwoRunsCountTwoLaunchesAndLogTheRootOnce) {
  fs::path dir = FreshDir("two-runs");
  for (int run = 1; run <= 2; ++run) {
    RunResult r = RunGame("--headless --frames 60 --seed 7 --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Count(r.output, "[Fennick] QBManager : Initialize !"), 1) << r.output;
    // Both runs share one folder, so the count equals the run number; a missing row compares
    // unequal and fails.
    EXPECT_EQ(StoredInt(dir / "prefs.sqlite3", "QB_PLAYER_LAUNCH_COUNT1"), run);
  }
  EXPECT_EQ(IntegrityCheck(dir / "prefs.sqlite3"), "ok");
}

TEST(HeadlessRun, KilledMidRunKeepsAnIntactStore) {
  fs::path dir = FreshDir("killed");
  // Two clean launches first, so the store holds values written before the kill.
  ASSERT_EQ(RunGame("--headless --frames 5 --data-dir " + dir.string()).exitCode, 0);
  // RunGame would block until the game ends and gives no process id to kill. The store's count is
  // 1 here, so this launch should bring it to 2.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    // The huge frame count keeps the game running until the kill.
    execl(OVITRON_EXE, OVITRON_EXE, "--headless", "--frames", "100000000", "--data-dir", dir.c_str(), nullptr);
    // Reached only when execl fails; _exit keeps the forked copy from going on with the tests.
    _exit(127);
  }
  // Wait until the running launch has counted itself, then kill it mid-run.
  bool counted = false;
  // At most 200 waits of 25 ms, so at least 5 seconds before giving up.
  for (int i = 0; i < 200 && !counted; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    counted = StoredInt(dir / "prefs.sqlite3", "QB_PLAYER_LAUNCH_COUNT1") == 2;
  }
  // Killed and reaped before the assertion on counted, which would leave the test and the child
  // still running.
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(counted) << "the second launch never counted itself";
  // Shows that the game was still running when the signal came and had not exited by itself.
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(IntegrityCheck(dir / "prefs.sqlite3"), "ok");
  EXPECT_EQ(StoredInt(dir / "prefs.sqlite3", "QB_PLAYER_LAUNCH_COUNT1"), 2);
  EXPECT_TRUE(StoredInt(dir / "prefs.sqlite3", "TIMESTAMP1").has_value());
  // The next launch opens the same store and goes on counting.
  EXPECT_EQ(RunGame("--headless --frames 5 --data-dir " + dir.string()).exitCode, 0);
  EXPECT_EQ(StoredInt(dir / "prefs.sqlite3", "QB_PLAYER_LAUNCH_COUNT1"), 3);
}

TEST(HeadlessRun, BrokenStoreIsKeptAsideAndTheGameStarts) {
  fs::path dir = FreshDir("broken");
  {
    FILE* f = fopen((dir / "prefs.sqlite3").c_str(), "w");
    fputs("this is not a database", f);
    // Closing flushes the text to disk before the game opens the file.
    fclose(f);
  }
  RunResult r = RunGame("--headless --frames 10 --data-dir " + dir.string());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("prefs.sqlite3.broken-"), std::string::npos) << r.output;
  int kept = 0;
  // rfind with position 0 tests whether the name starts with the prefix.
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("prefs.sqlite3.broken-", 0) == 0) ++kept;
  EXPECT_EQ(kept, 1);
  // A count of 1 shows that a fresh store took the old one's place.
  EXPECT_EQ(StoredInt(dir / "prefs.sqlite3", "QB_PLAYER_LAUNCH_COUNT1"), 1);
}

TEST(HeadlessRun, BadOptionsAreRefusedWithAMessage) {
  RunResult r = RunGame("--frames not-a-number");
  EXPECT_NE(r.exitCode, 0);
  // RunGame joins stdout and stderr, so the message may come on either.
  EXPECT_NE(r.output.find("--frames"), std::string::npos) << r.output;
}

}  // namespace

// Without a display SDL falls back to a driver that draws nowhere: the game says so in one line and how to
// run headless; an endless run stops, a run with a frame count goes on headless.
TEST(HeadlessRun, NoDisplaySaysSoInOneLine) {
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
  const fs::path dir = FreshDir("no-display");
  RunResult endless = RunGame("--data-dir " + dir.string(), noDisplay);
  EXPECT_EQ(endless.exitCode, 2) << endless.output;
  EXPECT_EQ(Count(endless.output, "no window"), 1) << endless.output;
  EXPECT_NE(endless.output.find("--headless"), std::string::npos) << endless.output;

  RunResult counted = RunGame("--frames 5 --data-dir " + dir.string(), noDisplay);
  EXPECT_EQ(counted.exitCode, 0) << counted.output;
  EXPECT_EQ(Count(counted.output, "no window"), 1) << counted.output;
  EXPECT_NE(counted.output.find("running headless"), std::string::npos) << counted.output;
}
