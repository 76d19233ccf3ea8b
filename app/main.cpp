// ovitron-lab: the game's executable.
// With a display it opens the portrait window and plays in real time (frame delta = real time, at most
// 0.1 s; vsync and a 60 fps cap) until the window closes. Without one it says so in one line and stops,
// or, given --frames, runs those frames headless. Headless runs use a fixed frame delta and run as
// fast as the machine allows. A run of N frames ends with the quit notifications. --screenshot writes the
// last frame; headless, it is drawn once at the end in a hidden offscreen window.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/CommandLine.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Scene/GameWindow.h"
#include "engine/Scene/SceneRenderer.h"
#include "game/GameSession.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;  // the frame-rate cap and the first frame's delta
constexpr double kMaxDeltaSeconds = 0.1;      // longer frames (a stall, a dragged window) count as this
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
  options.audioDevice = !cli.headless;  // CI runs stay silent whatever the flag
  // Declared before the session: the world draws into it until the session quits.
  engine::GameWindow window;
  bool windowed = false;
  if (!cli.headless) {
    windowed = window.Open(engine::render::WindowDesc{.requireDisplay = true, .logFailure = false});
    if (!windowed) {
      // One line; a run with a frame count goes on headless, an endless one would run unseen: it stops.
      const bool goOn = cli.frames >= 0;
      std::fprintf(stderr, "ovitron-lab: no window: %s; run with --headless --frames N to play without one%s\n",
                   window.GetWindow().FailureReason().empty() ? "no working OpenGL renderer" : window.GetWindow().FailureReason().c_str(), goOn ? " (running headless now)" : "");
      if (!goOn) return 2;
    }
  }
  if (!windowed && !cli.screenshot.empty()) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window.Open(engine::render::WindowDesc{.vsync = false, .hidden = true});
  }
  options.window = window.IsOpen() ? &window : nullptr;

  game::GameSession session(options);
  if (!session.Start()) {
    session.Quit();
    return 1;
  }
  engine::SceneRenderer* scene = session.World().GetSystem<engine::SceneRenderer>();
  if (scene && !windowed) scene->SetRenderEveryFrame(false);

  auto stopping = [&](int64_t frame) {
    return gStop || engine::Application::QuitRequested() || (cli.frames >= 0 && frame >= cli.frames);
  };
  bool shotTaken = false;
  Clock::time_point frameStart = Clock::now();
  for (int64_t frame = 0; !stopping(frame); ++frame) {
    if (!windowed) {
      session.Step();
      continue;
    }
    window.PollEvents();
    if (window.CloseRequested()) break;
    const Clock::time_point now = Clock::now();
    const double elapsed = frame == 0 ? kFrameSeconds : std::chrono::duration<double>(now - frameStart).count();
    frameStart = now;
    session.Step(static_cast<float>(std::min(elapsed, kMaxDeltaSeconds)));
    if (!cli.screenshot.empty() && stopping(frame + 1)) {
      window.SaveScreenshot(cli.screenshot);
      shotTaken = true;
    }
    window.Present();
    std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(kFrameSeconds)));
  }

  if (!cli.screenshot.empty() && !shotTaken) {
    // Headless runs, or a run ended by closing the window: draw the scene as it stands.
    if (window.IsOpen() && scene) {
      scene->RenderFrame();
      window.SaveScreenshot(cli.screenshot);
    } else {
      engine::Debug::LogError("Screenshot '" + cli.screenshot + "' not written: no window could be opened");
    }
  }
  session.Quit();
  return 0;
}
