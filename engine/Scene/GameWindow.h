#pragma once
// The game's window: the platform window with its GL context, the 3D renderer, the 2D overlay and the
// platform's input. PollEvents hands the frame's events to Input and keeps Screen's size; a SceneRenderer
// draws into it; Present shows the frame.
//
// A frame: window.PollEvents(); world.Step(dt) (renders in its Render phase); [SaveScreenshot]; Present().
#include <string>

#include "engine/Render/Input.h"
#include "engine/Render/Overlay.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Window.h"

namespace engine {

class GameWindow {
 public:
  GameWindow() = default;
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Opens the window and starts the renderer and overlay; false (logged once) when there is no display or
  // no OpenGL 3.3: the caller goes on without a window.
  bool Open(const render::WindowDesc& desc = {});
  void Close();
  bool IsOpen() const { return window.IsOpen() && renderer.IsReady(); }

  // Drains the platform's events into Input's queue for the next World::Step; keeps Screen's size.
  void PollEvents();
  // True once the user asked to close the window.
  bool CloseRequested() const { return platformInput.QuitRequested(); }
  // Shows the frame drawn since the last call.
  void Present();
  // Writes the frame being drawn (call before Present) as a PNG; false, logged, on failure.
  bool SaveScreenshot(const std::string& path) const;

  render::Window& GetWindow() { return window; }
  render::Renderer& GetRenderer() { return renderer; }
  render::Overlay& GetOverlay() { return overlay; }

 private:
  // Declared in the order they are built: destroyed overlay and renderer first, while the context lives.
  render::Window window;
  render::Renderer renderer;
  render::Overlay overlay;
  render::Input platformInput;
};

}  // namespace engine
