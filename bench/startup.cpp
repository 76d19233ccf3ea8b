// Wall time of whole headless runs of the executable (process start to exit), and of one in-process
// session start, first frame and quit.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <string>

#include "engine/Debug.h"
#include "game/GameSession.h"

namespace {

// Starts the game as a child process and blocks until it exits, so one call spans the whole life
// of the process.
void RunExe(const std::string& dataDir, const char* frames) {
  pid_t pid = fork();
  if (pid == 0) {
    // Keeps the child's output out of the benchmark report.
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    execl(OVITRON_EXE, OVITRON_EXE, "--headless", "--frames", frames, "--data-dir", dataDir.c_str(), nullptr);
    // Reached only if execl fails. _exit leaves without running the exit handlers or flushing the
    // buffers copied from the parent.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
}

void BM_ExecutableOneFrame(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "ovitron-bench-startup").string();
  for (auto _ : state) RunExe(dir, "1");
  std::filesystem::remove_all(dir);
}
// Real time is needed because the work happens in the child; the parent's own CPU time is close to
// nothing.
BENCHMARK(BM_ExecutableOneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExecutableOneMinuteOfPlay(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "ovitron-bench-minute").string();
  // 3600 frames at 60 a second are one minute of play, though a headless run does not wait between
  // frames.
  for (auto _ : state) RunExe(dir, "3600");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ExecutableOneMinuteOfPlay)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SessionStartFrameQuit(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  for (auto _ : state) {
    game::GameSession session(game::SessionOptions{});
    session.Start();
    session.Step();
    session.Quit();
  }
  engine::Debug::SetConsoleEnabled(true);
}
BENCHMARK(BM_SessionStartFrameQuit)->Unit(benchmark::kMicrosecond);

}  // namespace
