#pragma once
// Runs the real executable for end-to-end tests and keeps what it printed.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace e2e {

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

// env: assignments put before the command ("SDL_VIDEODRIVER=offscreen"), or "".
inline RunResult RunGame(const std::string& args, const std::string& env = "") {
  RunResult r;
  const std::string cmd = (env.empty() ? "" : env + " ") + std::string(OVITRON_EXE) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// An empty folder under the build's test scratch space.
inline std::filesystem::path FreshDir(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(OVITRON_TEST_TMP) / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace e2e
