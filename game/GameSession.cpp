/*
 * Brings one run up in dependency order and takes it down in reverse. Start makes the runtime
 * state, then the store, the world and the manager root, and loads the scene last; Step and
 * RunFrames advance the world until Quit. The started and quit flags guard the calls, so stepping
 * or pausing outside a run does nothing.
 */
#include "game/GameSession.h"

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene/SceneRenderer.h"
#include "fennick/QBBootstrapper.h"

namespace game {

namespace fs = std::filesystem;

GameSession::GameSession(SessionOptions opts) : options(std::move(opts)) {}

GameSession::~GameSession() { Quit(); }

fs::path GameSession::DefaultDataDir() {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "ovitron-lab";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "ovitron-lab";
  return fs::current_path() / "ovitron-lab-data";
}

void GameSession::LoadDeviceId() {
  if (options.dataDir.empty()) return;
  fs::path file = options.dataDir / "device-id";
  std::ifstream in(file);
  std::string id;
  // A valid identifier has 36 characters, 32 hex digits and 4 hyphens; a first line of another
  // length is replaced by a new one.
  if (in && std::getline(in, id) && id.size() == 36) {
    engine::Application::SetDeviceUniqueIdentifier(id);
    return;
  }
  // A new random identifier, kept for the next runs.
  static const char* hex = "0123456789abcdef";
  id.clear();
  uint64_t x = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  for (int i = 0; i < 32; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    id += hex[x & 15];
    // Hyphens follow digits 8, 12, 16 and 20, which gives groups of 8-4-4-4-12.
    if (i == 7 || i == 11 || i == 15 || i == 19) id += '-';
  }
  std::error_code ec;
  fs::create_directories(options.dataDir, ec);
  std::ofstream out(file);
  out << id << "\n";
  engine::Application::SetDeviceUniqueIdentifier(id);
}

bool GameSession::Start() {
  if (started) return true;
  started = true;
  // The run's own process-wide state: everything the statics keep from here on goes with it at Quit.
  runtime = std::make_unique<engine::Runtime>();
  engine::Application::SetDevelopmentBuild(options.developerBuild);
  // The test is whether a seed was given, not its value, so a seed of 0 is used as such.
  engine::Random::InitState(options.seed ? *options.seed
                                         : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  if (options.dataDir.empty())
    store.OpenInMemory();
  else
    store.Open(options.dataDir);
  engine::PlayerPrefs::SetStore(&store);
  LoadDeviceId();

  // Without a window there is nothing to draw into: the world leaves its scene renderer out.
  world = std::make_unique<engine::World>(engine::WorldDef{
      .rendering = options.window != nullptr,
      .audio = options.audioDevice ? engine::AudioOutput::Device : engine::AudioOutput::Recording});
  // Must precede the manager root and the scene, since components such as Game reach the world
  // through World::Current().
  engine::World::SetCurrent(world.get());
  if (engine::SceneRenderer* scene = engine::SceneRenderer::Of(*world)) scene->SetWindow(options.window);

  fennick::QBBootstrapper::ExecuteQBManager();
  if (!world->LoadScene(options.scene)) return false;
  return true;
}

void GameSession::Step() { Step(options.frameDelta); }

void GameSession::Step(float deltaTime) {
  if (world && !quit) world->Step(deltaTime);
}

void GameSession::RunFrames(int64_t frames) {
  // Both conditions are tested again before each frame, so a quit requested in frame 3 of 10 stops
  // the loop before frame 4.
  for (int64_t i = 0; i < frames && !quit && !engine::Application::QuitRequested(); ++i) Step();
}

void GameSession::Pause(bool paused) {
  if (world && !quit) world->ApplicationPause(paused);
}

void GameSession::Quit() {
  if (quit || !started) return;
  // Set before the notifications, so a nested Quit returns at once. The world goes before the
  // store closes, and the runtime goes last.
  quit = true;
  if (world) world->ApplicationQuit();
  world.reset();
  store.Close();
  // The one teardown of the run's state: registries, store choice, input, loaded assets, records.
  runtime.reset();
}

}  // namespace game
