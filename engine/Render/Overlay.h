#pragma once
// The 2D layer drawn over the 3D scene: rectangles (plain or textured), circles and text in DejaVu Sans,
// in window pixels (origin top left, y down, the space of pointer events). Shapes are built with Dear ImGui
// draw lists and its font atlas; ImGui windows are not used for this. The overlay also hosts an ImGui
// context for debug windows (BeginImGuiFrame / EndImGuiFrame), fed from the frame's InputEvents.
//
// A frame: renderer.Render(...); overlay.Begin(); overlay.Draw...; overlay.End();
//          overlay.FeedInput(events); overlay.BeginImGuiFrame(dt); ImGui::...; overlay.EndImGuiFrame();
//          window.SwapBuffers();
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Render/InputEvent.h"
#include "engine/Render/TextureId.h"

struct ImFont;
struct ImGuiContext;

namespace engine::render {

class Window;

enum class TextAlign : uint8_t { Left, Center, Right };

// A corner of a triangle drawn by Overlay::DrawTriangles.
struct OverlayVertex {
  glm::vec2 position{0.0f};      // window pixels, y down
  glm::vec2 uv{0.0f};            // texture coordinates, (0,0) the picture's top left (as DrawImage)
  glm::vec4 color{1.0f};         // multiplies the texture
};

struct OverlayDesc {
  std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  // Sizes (pixels) baked into the atlas; text of another size scales the nearest larger one. The first is
  // the debug windows' font.
  std::vector<float> bakedSizes = {16.0f, 32.0f, 64.0f};
};

// The window must outlive the overlay (see Renderer for the GL context).
class Overlay {
 public:
  Overlay();
  ~Overlay();
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  // Builds the font atlas (Latin, Latin Extended, Greek, Cyrillic, general punctuation, currency signs) and
  // GL objects. A missing font file is logged and replaced by ImGui's built-in font (ASCII only).
  bool Init(const Window& window, const OverlayDesc& desc = {});
  void Shutdown();
  bool IsReady() const { return ready; }

  // Starts the 2D list of a frame; the Draw calls are drawn by End in call order (later on top).
  void Begin();
  void End();

  void DrawRect(glm::vec2 position, glm::vec2 size, glm::vec4 color, float rounding = 0.0f);
  void DrawRectOutline(glm::vec2 position, glm::vec2 size, glm::vec4 color, float thickness = 1.0f, float rounding = 0.0f);
  // Texture tinted by colour (alpha included). uvMin/uvMax pick a part of it, (0,0) being its top left.
  void DrawImage(glm::vec2 position, glm::vec2 size, TextureId texture, glm::vec4 tint = glm::vec4(1.0f),
                 glm::vec2 uvMin = {0.0f, 0.0f}, glm::vec2 uvMax = {1.0f, 1.0f});
  // Triangles, three vertices each (a trailing partial triangle is ignored), textured or, with no texture,
  // plain colour. Serves rotated and projected quads and partly filled pictures.
  void DrawTriangles(std::span<const OverlayVertex> vertices, TextureId texture = {});
  // segments 0: chosen from the radius.
  void DrawCircle(glm::vec2 centre, float radius, glm::vec4 color, int segments = 0);
  void DrawCircleOutline(glm::vec2 centre, float radius, glm::vec4 color, float thickness = 1.0f, int segments = 0);
  // UTF-8 text; position is the top of the first line at its left edge, centre or right edge per align.
  // Lines split at '\n' are aligned one by one. size: line height in pixels.
  void DrawText(std::string_view text, glm::vec2 position, float size, glm::vec4 color, TextAlign align = TextAlign::Left);
  // Width of the widest line and height of all lines, in pixels.
  glm::vec2 MeasureText(std::string_view text, float size) const;
  // Clips later drawing to a rectangle (intersected with the current one) until the matching Pop.
  void PushClipRect(glm::vec2 position, glm::vec2 size);
  void PopClipRect();

  // Passes pointer, key and text events to the debug windows (call once per frame, before BeginImGuiFrame).
  void FeedInput(std::span<const InputEvent> events);
  // Between these two, ImGui:: calls build debug windows; EndImGuiFrame draws them over everything.
  // A window left open by a faulty caller is closed with a logged error instead of an abort.
  void BeginImGuiFrame(float deltaSeconds);
  void EndImGuiFrame();
  // True when the debug windows want the pointer or keyboard this frame (the game may ignore them then).
  bool ImGuiWantsPointer() const;
  bool ImGuiWantsKeyboard() const;
  ImGuiContext* ImGuiContextHandle() const { return context; }

  // True when the font file loaded (otherwise the built-in fallback font is in use).
  bool HasRealFont() const { return realFont; }

 private:
  struct State;
  const ImFont* FontFor(float size) const;
  void UseContext() const;

  std::unique_ptr<State> state;
  ImGuiContext* context = nullptr;
  const Window* window = nullptr;
  bool ready = false;
  bool realFont = false;
  bool begun = false;
  bool imguiFrame = false;
};

}  // namespace engine::render
