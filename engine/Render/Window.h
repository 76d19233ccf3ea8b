#pragma once
// The desktop window with its OpenGL 3.3 core context (SDL2 + libepoxy). Without a display set
// SDL_VIDEODRIVER=offscreen: Mesa renders the same frames without showing them, for screenshots.
// Open never throws or exits: without a display or GL it logs one warning and returns false.
#include <string>

#include <glm/vec2.hpp>

#include "engine/Render/Image.h"

struct SDL_Window;

namespace engine::render {

struct WindowDesc {
  std::string title = "Ovitron Lab";
  int width = 540;         // window pixels (portrait phone shape)
  int height = 1170;       // window pixels
  bool resizable = true;
  bool vsync = true;       // wait for the display's refresh on SwapBuffers where the driver allows it
  bool hidden = false;     // create the window without showing it
  int msaaSamples = 0;     // multisampling; falls back to none when the driver refuses
  // Refuse video drivers that show nothing (offscreen, dummy), which SDL falls back to without a display,
  // unless SDL_VIDEODRIVER names them.
  bool requireDisplay = false;
  bool logFailure = true;  // false: the caller reports FailureReason() itself
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Creates the window and makes its GL context current; closes a window already open first.
  bool Open(const WindowDesc& desc = {});
  // Destroys the context and the window; safe to call when closed.
  void Close();
  bool IsOpen() const { return window != nullptr; }
  // Why the last Open failed (empty after a success).
  const std::string& FailureReason() const { return failure; }

  // Window size in window pixels: the space of pointer positions and of the 2D overlay.
  glm::ivec2 PixelSize() const;
  // Framebuffer size in device pixels (larger than PixelSize on high-density displays).
  glm::ivec2 DrawableSize() const;
  // Turns vsync on or off; false when the driver refuses (the setting then stays as it was).
  bool SetVsync(bool on);
  bool Vsync() const { return vsync; }
  // Shows the frame drawn since the last call.
  void SwapBuffers();

  // Colour of the frame being drawn (call after drawing, before SwapBuffers): DrawableSize pixels, top row
  // first, alpha forced to 255. Empty when no window is open.
  Image ReadPixels() const;
  // ReadPixels written as a PNG; false with a logged reason on failure.
  bool SaveScreenshot(const std::string& path) const;

  SDL_Window* Handle() const { return window; }
  // True while some GL context is current on this thread. GPU objects outliving their window's context are
  // gone with it, so their owners skip the GL calls when this is false.
  static bool HasCurrentContext();
  const std::string& Title() const { return title; }

 private:
  bool Fail(const std::string& reason);
  bool logFailure = true;
  std::string failure;

  SDL_Window* window = nullptr;
  void* context = nullptr;  // SDL_GLContext
  std::string title;
  bool vsync = false;
  bool videoInit = false;
};

}  // namespace engine::render
