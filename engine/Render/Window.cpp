/*
 * Opens an SDL window with an OpenGL 3.3 core context, presents its frames and reads them back as
 * images. Open works in stages and records each in a member (videoInit, window, context), so Close
 * can undo just the stages that were reached. Fail relies on this to clean up after an error at
 * any stage. The size queries, vsync, swap and read-back test the window pointer first, so on a
 * closed window they give zero sizes, false, nothing or an empty image.
 */
#include "engine/Render/Window.h"

#include <cstring>
#include <utility>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/Debug.h"

// Mesa's llvmpipe allocates from JIT code that leak reports cannot name or suppress: a sanitizer build
// skips the leak report of a process that opened a GL context (every other process keeps it).
namespace {
// Set once a context has been created and not cleared by Close, because the driver's allocations
// outlast the window.
bool gGlContextOpened = false;
}  // namespace
#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer calls this hook by name at its check; a non-zero result skips the report.
extern "C" int __lsan_is_turned_off() { return gGlContextOpened ? 1 : 0; }
#endif

namespace engine::render {
namespace {

// SDL reads these attributes when it creates the window and context, so this must run before each
// attempt. The reset drops values left by an earlier attempt.
void SetContextAttributes(int samples) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

// SDL falls back to drivers that draw nowhere when no display answers; asked for by name they are wanted.
bool ShowsOnDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && name == asked;
}

}  // namespace

Window::~Window() { Close(); }

// The reason is stored before Close, which leaves failure and title alone, so FailureReason still
// works afterwards.
bool Window::Fail(const std::string& reason) {
  failure = reason;
  if (logFailure) Debug::LogWarning("Window '" + title + "' not opened: " + reason + "; running without a window");
  Close();
  return false;
}

bool Window::Open(const WindowDesc& desc) {
  Close();
  title = desc.title;
  logFailure = desc.logFailure;
  failure.clear();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return Fail(std::string("no display (") + SDL_GetError() + ")");
  // Set only after SDL_InitSubSystem succeeded, so that Close balances it with exactly one quit.
  videoInit = true;
  if (desc.requireDisplay && !ShowsOnDisplay())
    return Fail(std::string("no display (SDL fell back to its '") + SDL_GetCurrentVideoDriver() + "' video driver)");

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= desc.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  // Zero or negative sizes fall back to the WindowDesc defaults: a width of 0 gives 540.
  const int width = desc.width > 0 ? desc.width : WindowDesc{}.width;
  const int height = desc.height > 0 ? desc.height : WindowDesc{}.height;

  // Multisampling is asked for first and dropped when the driver has no such pixel format.
  for (int samples : {desc.msaaSamples, 0}) {
    SetContextAttributes(samples);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window) context = SDL_GL_CreateContext(window);
    // With msaaSamples 4, a failure at 4 destroys the window and tries again with 0, since the
    // pixel format is fixed at window creation. The pass with 0 stops either way and keeps a
    // window without a context, which lets the checks below tell the two failures apart.
    if (context || samples == 0) break;
    SDL_DestroyWindow(window);
    window = nullptr;
  }
  if (!window) return Fail(std::string("cannot create a window (") + SDL_GetError() + ")");
  if (!context) return Fail(std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")");
  gGlContextOpened = true;
  if (SDL_GL_MakeCurrent(window, context) != 0)
    return Fail(std::string("cannot use the OpenGL context (") + SDL_GetError() + ")");
  // epoxy_gl_version needs a current context and returns ten times the major version plus the
  // minor, so 3.3 reads as 33.
  if (epoxy_gl_version() < 33) return Fail("OpenGL 3.3 is not available");

  // SetVsync leaves the field as it was on refusal, so a value from an earlier window must be
  // cleared first. A refusal does not fail Open.
  vsync = false;
  SetVsync(desc.vsync);
  return true;
}

// The context goes before its window, and the video subsystem last. Cleared members make a second
// call do nothing.
void Window::Close() {
  if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
  if (window) SDL_DestroyWindow(window);
  context = nullptr;
  window = nullptr;
  if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  videoInit = false;
}

bool Window::HasCurrentContext() { return SDL_GL_GetCurrentContext() != nullptr; }

glm::ivec2 Window::PixelSize() const {
  glm::ivec2 size(0);
  if (window) SDL_GetWindowSize(window, &size.x, &size.y);
  return size;
}

glm::ivec2 Window::DrawableSize() const {
  glm::ivec2 size(0);
  if (window) SDL_GL_GetDrawableSize(window, &size.x, &size.y);
  return size;
}

bool Window::SetVsync(bool on) {
  if (!window) return false;
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) return false;
  vsync = on;
  return true;
}

void Window::SwapBuffers() {
  if (window) SDL_GL_SwapWindow(window);
}

Image Window::ReadPixels() const {
  const glm::ivec2 size = DrawableSize();
  if (!window || size.x <= 0 || size.y <= 0) return {};
  Image image(size.x, size.y);
  std::vector<uint8_t> rows(image.pixels.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // Rows are packed without padding, which the stride below assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL rows run bottom to top; a window has no transparency, so alpha is opaque.
  const size_t stride = static_cast<size_t>(size.x) * 4;
  for (int y = 0; y < size.y; ++y) {
    // In an image 3 rows high, y = 0 copies GL row 2 and y = 2 copies GL row 0.
    uint8_t* dst = &image.pixels[stride * y];
    std::memcpy(dst, &rows[stride * (size.y - 1 - y)], stride);
    for (size_t i = 3; i < stride; i += 4) dst[i] = 255;
  }
  return image;
}

bool Window::SaveScreenshot(const std::string& path) const {
  if (!window) {
    Debug::LogError("Screenshot '" + path + "' not written: no window is open");
    return false;
  }
  return ReadPixels().SavePng(path);
}

}  // namespace engine::render
