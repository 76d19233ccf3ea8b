/*
 * Maps argv onto a CommandLine through CLI11, which writes straight into the caller's struct, so
 * options left out keep the defaults set there. Help and bad input both arrive as a ParseError and
 * become an exit code.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
  CLI::App app{"Ovitron Lab: buy laboratory stations, grow creatures, send them to fight."};
  app.add_flag("--headless", out.headless, "Run without a window or audio device");
  app.add_option("--frames", out.frames, "Quit cleanly after N frames")->check(CLI::NonNegativeNumber);
  uint64_t seed = 0;
  auto* seedOpt = app.add_option("--seed", seed, "Seed of the random generator (a seeded run repeats exactly)");
  app.add_option("--data-dir", out.dataDir, "Folder of the stored progress (default: the user's data folder)");
  app.add_flag("--dev", out.dev, "Developer build: test-build logs and tools");
  app.add_option("--screenshot", out.screenshot, "Write the last frame as PNG to FILE");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  // Tests whether the option was given, not its value, so an explicit --seed 0 still counts as a
  // seed.
  if (*seedOpt) out.seed = seed;
  return std::nullopt;
}
