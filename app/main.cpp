// ovitron-lab: the game's executable. Headless runs use a fixed frame delta and run as fast as the
// machine allows; a run of N frames ends with the quit notifications.
#include <csignal>
#include <cstdio>

#include "app/CommandLine.h"
#include "engine/Application.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Debug.h"
#include "game/GameSession.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }
}  // namespace

int main(int argc, char** argv) {
  CommandLine cli;
  if (auto code = ParseCommandLine(argc, argv, cli)) return *code;

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  game::SessionOptions options;
  options.dataDir = cli.dataDir.empty() ? game::GameSession::DefaultDataDir() : std::filesystem::path(cli.dataDir);
  options.seed = cli.seed;
  options.developerBuild = cli.dev;

  engine::AudioSystem::SetDeviceAllowed(!cli.headless);  // CI runs stay silent whatever the flag
  if (!cli.headless) engine::Debug::Log("No window support in this build yet; running headless");
  if (!cli.screenshot.empty()) engine::Debug::LogWarning("--screenshot needs the window renderer; no file written");

  game::GameSession session(options);
  if (!session.Start()) {
    session.Quit();
    return 1;
  }
  for (int64_t frame = 0; cli.frames < 0 || frame < cli.frames; ++frame) {
    if (gStop || engine::Application::QuitRequested()) break;
    session.Step();
  }
  session.Quit();
  return 0;
}
