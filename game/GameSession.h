#pragma once
// One run of the game: the key-value store in a data directory, the world (drawn into the window when there
// is one), the manager root created before the first scene, the main scene, the frame loop and a clean quit.
// Used by the executable and by tests. The session owns the run's process-wide state (engine::Runtime):
// made at Start, destroyed at Quit, so two sessions in one process start alike.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/World.h"

namespace engine {
class GameWindow;
class Runtime;
}

namespace game {

struct SessionOptions {
  std::filesystem::path dataDir;   // empty: the store lives in memory only
  std::optional<uint64_t> seed;    // random seed; none: seeded from the clock
  bool developerBuild = false;     // `--dev`
  std::string scene = "Scenes/Main";
  float frameDelta = 1.0f / 60.0f; // seconds per frame in fixed-step runs
  engine::GameWindow* window = nullptr;  // drawn into each frame when set (not owned; outlives the session)
  bool audioDevice = false;        // sound may go to the audio device (windowed runs); else it is recorded
};

class GameSession {
 public:
  explicit GameSession(SessionOptions options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Store, world, manager root and scene; false when the scene cannot be loaded (logged).
  bool Start();
  void Step();
  void Step(float deltaTime);
  void RunFrames(int64_t frames);
  void Pause(bool paused);
  // Quit notifications, scene teardown, store closed, the run's state dropped. Idempotent.
  void Quit();

  engine::World& World() { return *world; }
  engine::KeyValueStore& Store() { return store; }
  const SessionOptions& Options() const { return options; }

  static std::filesystem::path DefaultDataDir();

 private:
  void LoadDeviceId();

  SessionOptions options;
  std::unique_ptr<engine::Runtime> runtime;
  engine::KeyValueStore store;
  std::unique_ptr<engine::World> world;
  bool started = false;
  bool quit = false;
};

}  // namespace game
