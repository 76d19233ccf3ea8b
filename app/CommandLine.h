#pragma once
// Command line of ovitron-lab (parsed with CLI11 in its own source file: it is slow to compile).
#include <cstdint>
#include <optional>
#include <string>

struct CommandLine {
  bool headless = false;
  int64_t frames = -1;  // -1: until the window closes or the process is asked to stop
  std::optional<uint64_t> seed;
  std::string dataDir;
  bool dev = false;
  std::string screenshot;
};

// Parses argv; returns an exit code to leave with (help, bad options), or nothing to go on.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out);
