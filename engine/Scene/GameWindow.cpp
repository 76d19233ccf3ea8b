/*
 * Binds the platform window, renderer, overlay and input into one lifetime and keeps Screen's size
 * in step with the window. Open starts the window first because the renderer and overlay are
 * initialised from it; Close shuts them down in the reverse order, and also serves the destructor,
 * a reopen and a failed renderer start.
 */
#include "engine/Scene/GameWindow.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Input/Input.h"

namespace engine {

namespace {
void KeepScreenSize(const render::Window& window) {
  const glm::ivec2 size = window.PixelSize();
  // A zero width or height is ignored, so Screen keeps its last usable size.
  if (size.x > 0 && size.y > 0) Screen::SetSize(size.x, size.y);
}
}  // namespace

GameWindow::~GameWindow() { Close(); }

bool GameWindow::Open(const render::WindowDesc& desc) {
  Close();
  if (!window.Open(desc)) return false;  // the window has said why
  if (!renderer.Init(window)) {
    Debug::LogWarning("Window '" + desc.title + "' has no working renderer; running without a window");
    Close();
    return false;
  }
  // Without the font the overlay still draws with ImGui's own; without GL objects it draws nothing.
  overlay.Init(window);
  // A fresh input object drops whatever state a previous window left behind.
  platformInput = render::Input();
  platformInput.SetWindowSize(window.PixelSize());
  KeepScreenSize(window);
  return true;
}

void GameWindow::Close() {
  overlay.Shutdown();
  renderer.Shutdown();
  window.Close();
}

void GameWindow::PollEvents() {
  if (!window.IsOpen()) return;
  const std::vector<InputEvent>& events = platformInput.PollEvents();
  for (const InputEvent& e : events)
    if (e.type == InputEventType::WindowResized) {
      platformInput.SetWindowSize(window.PixelSize());
      KeepScreenSize(window);
    }
  Input::QueueEvents(events);
}

void GameWindow::Present() { window.SwapBuffers(); }

bool GameWindow::SaveScreenshot(const std::string& path) const {
  if (!window.IsOpen()) {
    Debug::LogError("Screenshot '" + path + "' not written: no window is open");
    return false;
  }
  return window.SaveScreenshot(path);
}

}  // namespace engine
