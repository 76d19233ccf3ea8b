/*
 * Draws 2D shapes and text over a window, and runs the ImGui debug windows on top of the same
 * resources. The 2D calls collect into a draw list of the overlay's own, opened by Begin or by the
 * first draw call and sent to the renderer by End. Debug windows use a separate ImGui context:
 * FeedInput first, then BeginImGuiFrame, the window code, and EndImGuiFrame, which renders. Both
 * paths share one font atlas, its texture and one DrawListRenderer, held in State. Init must
 * succeed before anything is drawn or measured.
 */
#include "engine/Render/Overlay.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "engine/Debug.h"
#include "engine/Render/DrawListRenderer.h"
#include "engine/Render/Window.h"

namespace engine::render {
namespace {

// Kept alive for the atlas, which refers to it until it is destroyed.
constexpr ImWchar kGlyphRanges[] = {
    0x0020, 0x00FF,  // Basic Latin, Latin-1 Supplement
    0x0100, 0x024F,  // Latin Extended-A and -B
    0x0370, 0x03FF,  // Greek and Coptic
    0x0400, 0x052F,  // Cyrillic and Cyrillic Supplement
    0x1E00, 0x1EFF,  // Latin Extended Additional
    0x2000, 0x206F,  // General Punctuation
    0x20A0, 0x20CF,  // Currency Symbols
    0x2190, 0x21FF,  // Arrows
    0xFFFD, 0xFFFD,  // replacement character
    0,
};

// Packs to 8 bits per channel; components outside 0..1 are clamped.
ImU32 ToColor(glm::vec4 c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
ImVec2 ToIm(glm::vec2 v) { return ImVec2(v.x, v.y); }

// A missing file and an empty one both give an empty vector, which Init takes as the signal to use
// the built-in font.
std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Has the printf-like signature ImGui expects of its recovery callback. Messages longer than 511
// characters are cut.
void LogRecovery(void*, const char* fmt, ...) {
  char buffer[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(buffer, sizeof buffer, fmt, args);
  va_end(args);
  Debug::LogError(std::string("Debug windows: ") + buffer);
}

}  // namespace

// Lives behind a pointer and must not be moved: list keeps the address of shared, which is why
// shared is declared before it.
struct Overlay::State {
  ImFontAtlas atlas;
  ImDrawListSharedData shared;
  ImDrawList list{&shared};
  DrawListRenderer drawer;
  std::vector<unsigned char> fontData;  // the TTF file; the atlas reads it while building
  std::vector<ImFont*> fonts;           // ascending baked size
  GLuint atlasTexture = 0;
  int imguiPointer = -1;                // pointer that drives the ImGui mouse, -1 for none
  // Set by a press and cleared by BeginImGuiFrame, so several FeedInput calls before one frame
  // count as a single feed.
  bool downThisFeed = false;
  bool releasePending = false;          // an up that came with its down: applied after one frame
};

Overlay::Overlay() = default;
Overlay::~Overlay() { Shutdown(); }

// ImGui's current context is global, so it is selected again before each use in case another one
// was made current.
void Overlay::UseContext() const { ImGui::SetCurrentContext(context); }

bool Overlay::Init(const Window& target, const OverlayDesc& desc) {
  // Allows a repeated Init. It runs before the window check, so a failed call also leaves the
  // overlay shut down.
  Shutdown();
  if (!target.IsOpen()) {
    Debug::LogWarning("Overlay not started: window '" + target.Title() + "' is not open");
    return false;
  }
  window = &target;
  state = std::make_unique<State>();
  ImFontAtlas& atlas = state->atlas;
  // Mipmapped, so text drawn smaller than a baked size stays smooth; the padding keeps glyphs apart there.
  atlas.Flags |= ImFontAtlasFlags_NoBakedLines;
  atlas.TexGlyphPadding = 2;

  std::vector<float> sizes;
  // Sizes outside 4..256 are dropped, and so is NaN, as it fails both comparisons.
  for (float s : desc.bakedSizes)
    if (s >= 4.0f && s <= 256.0f) sizes.push_back(s);
  if (sizes.empty()) sizes.push_back(16.0f);
  // Taken before sorting: the first accepted size is the one for the debug windows. For 16, 32, 12
  // the debug size is 16, sizes becomes 12, 16, 32 and the atlas order 16, 12, 32.
  const float debugSize = sizes.front();
  std::sort(sizes.begin(), sizes.end());
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());

  state->fontData = ReadFile(desc.fontPath);
  realFont = !state->fontData.empty();
  if (!realFont) Debug::LogWarning("Overlay font '" + desc.fontPath + "' not found; using the built-in font");
  // The debug windows' font goes in first: ImGui uses the atlas' first font by default.
  std::vector<float> order = sizes;
  std::stable_partition(order.begin(), order.end(), [&](float s) { return s == debugSize; });
  for (float size : order) {
    ImFontConfig config;
    config.SizePixels = size;
    // Horizontal oversampling of 2 doubles the width a glyph takes in the atlas, so only small
    // sizes get it.
    config.OversampleH = size <= 24.0f ? 2 : 1;
    config.OversampleV = 1;
    // The bytes belong to the fontData vector; left at its default of true, this would make the
    // atlas free memory it did not allocate.
    config.FontDataOwnedByAtlas = false;
    ImFont* font = realFont ? atlas.AddFontFromMemoryTTF(state->fontData.data(), static_cast<int>(state->fontData.size()),
                                                         size, &config, kGlyphRanges)
                            : atlas.AddFontDefault(&config);
    if (!font) {
      Debug::LogError("Overlay font '" + desc.fontPath + "' could not be read");
      Shutdown();
      return false;
    }
    state->fonts.push_back(font);
  }
  // FontFor relies on ascending sizes, while the loop above added the debug font first.
  std::sort(state->fonts.begin(), state->fonts.end(), [](ImFont* a, ImFont* b) { return a->FontSize < b->FontSize; });

  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  if (!atlas.Build()) {
    Debug::LogError("Overlay font atlas could not be built from '" + desc.fontPath + "'");
    Shutdown();
    return false;
  }
  // One coverage byte per texel, read as white with that alpha: a quarter of the memory of RGBA.
  atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
  glGenTextures(1, &state->atlasTexture);
  glBindTexture(GL_TEXTURE_2D, state->atlasTexture);
  // Rows of the one-byte image follow each other without padding. The default alignment of 4 would
  // skew the picture for widths that are not a multiple of 4, and a row length left over from
  // another upload would do the same.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenerateMipmap(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  // The GL texture name itself serves as ImGui's texture id. It must be set before Begin pushes it
  // onto the draw list.
  atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(state->atlasTexture)));
  // Frees the atlas' copy in main memory, which pixels points to, so this has to come after the
  // upload.
  atlas.ClearTexData();

  // An ImGui context normally fills this in for its lists. The 2D list works without a context, so
  // font, white texel and tolerances are set by hand.
  ImDrawListSharedData& shared = state->shared;
  shared.Font = state->fonts.front();
  shared.FontSize = shared.Font->FontSize;
  shared.TexUvWhitePixel = atlas.TexUvWhitePixel;
  shared.TexUvLines = atlas.TexUvLines;
  shared.CurveTessellationTol = 1.25f;
  shared.SetCircleTessellationMaxError(0.30f);
  // Line smoothing uses geometry, not the texture, because the atlas was built without baked
  // lines. AllowVtxOffset lets a list with 16-bit indices grow past 65536 vertices.
  shared.InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;

  if (!state->drawer.Init()) {
    Shutdown();
    return false;
  }

  // Passing the atlas in makes the context borrow it, not own it, so the context has to be
  // destroyed before State.
  context = ImGui::CreateContext(&atlas);
  UseContext();
  ImGuiIO& io = ImGui::GetIO();
  // Without file names ImGui neither loads nor saves window settings and has no default log file.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.BackendPlatformName = "engine::render";
  io.BackendRendererName = "engine::render";
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  // KeyMap holds, for each ImGui key, its index in KeysDown. FeedInput writes KeysDown by engine
  // key code, so the value stored is the Key itself; the codes must stay below the 512 entries of
  // that array.
  const std::pair<ImGuiKey, Key> keyMap[] = {
      {ImGuiKey_Tab, Key::Tab}, {ImGuiKey_LeftArrow, Key::LeftArrow}, {ImGuiKey_RightArrow, Key::RightArrow},
      {ImGuiKey_UpArrow, Key::UpArrow}, {ImGuiKey_DownArrow, Key::DownArrow}, {ImGuiKey_PageUp, Key::PageUp},
      {ImGuiKey_PageDown, Key::PageDown}, {ImGuiKey_Home, Key::Home}, {ImGuiKey_End, Key::End},
      {ImGuiKey_Insert, Key::Insert}, {ImGuiKey_Delete, Key::Delete}, {ImGuiKey_Backspace, Key::Backspace},
      {ImGuiKey_Space, Key::Space}, {ImGuiKey_Enter, Key::Return}, {ImGuiKey_Escape, Key::Escape},
      {ImGuiKey_KeyPadEnter, Key::KeypadEnter}, {ImGuiKey_A, Key::A}, {ImGuiKey_C, Key::C}, {ImGuiKey_V, Key::V},
      {ImGuiKey_X, Key::X}, {ImGuiKey_Y, Key::Y}, {ImGuiKey_Z, Key::Z},
  };
  for (const auto& [imguiKey, key] : keyMap) io.KeyMap[imguiKey] = static_cast<int>(key);
  // Same reason as for the 2D list: there are no baked lines in the atlas to sample.
  ImGui::GetStyle().AntiAliasedLinesUseTex = false;

  // Set last, as the other methods take it to mean that state, context and window are all there.
  ready = true;
  return true;
}

// Can be called at any time and more than once, also on a half-finished Init. The context goes
// first because it still refers to the atlas inside State.
void Overlay::Shutdown() {
  if (context) {
    ImGui::DestroyContext(context);
    context = nullptr;
  }
  if (state) {
    // GL calls need a current context, which may already be gone when the overlay is destroyed
    // after its window.
    if (state->atlasTexture && Window::HasCurrentContext()) glDeleteTextures(1, &state->atlasTexture);
    state->drawer.Shutdown();
    state.reset();
  }
  window = nullptr;
  ready = realFont = begun = imguiFrame = false;
}

// Picks the smallest baked size that is not below the wanted one, so glyphs are scaled down where
// possible. With 12, 16 and 32 baked, 20 uses 32, and so does 40, scaled up. Callers must have
// checked ready, since state is used directly.
const ImFont* Overlay::FontFor(float size) const {
  for (const ImFont* font : state->fonts)
    if (font->FontSize >= size) return font;
  return state->fonts.back();
}

// ---- 2D list ---------------------------------------------------------------------------------------------

void Overlay::Begin() {
  // Returns with begun still false, which the draw methods test after calling this.
  if (!ready || !window->IsOpen()) return;
  const glm::ivec2 px = window->PixelSize();
  // Must be set before PushClipRectFullScreen, which reads it.
  state->shared.ClipRectFullscreen = ImVec4(0.0f, 0.0f, static_cast<float>(px.x), static_cast<float>(px.y));
  ImDrawList& list = state->list;
  // Empties the list and its clip and texture stacks, so both have to be pushed anew. Calling
  // Begin twice discards what was drawn in between.
  list._ResetForNewFrame();
  list.PushClipRectFullScreen();
  list.PushTextureID(state->atlas.TexID);
  begun = true;
}

void Overlay::End() {
  if (!ready || !begun) return;
  // Cleared before the window check: if the window has closed, the collected list is dropped and
  // not kept for a later frame.
  begun = false;
  if (!window->IsOpen()) return;
  const glm::ivec2 px = window->PixelSize(), fb = window->DrawableSize();
  // A window without area would divide by zero in the scale below.
  if (px.x <= 0 || px.y <= 0) return;
  // Wraps the single list in the structure the renderer takes, as ImGui does for its own windows.
  ImDrawList* lists[] = {&state->list};
  ImDrawData data;
  data.Valid = true;
  data.CmdLists = lists;
  data.CmdListsCount = 1;
  data.TotalVtxCount = state->list.VtxBuffer.Size;
  data.TotalIdxCount = state->list.IdxBuffer.Size;
  data.DisplayPos = ImVec2(0.0f, 0.0f);
  data.DisplaySize = ImVec2(static_cast<float>(px.x), static_cast<float>(px.y));
  // Drawable pixels per window pixel: a window of 800 x 600 with a drawable of 1600 x 1200 gives
  // 2, 2.
  data.FramebufferScale = ImVec2(static_cast<float>(fb.x) / px.x, static_cast<float>(fb.y) / px.y);
  state->drawer.Render(data, fb);
}

void Overlay::DrawRect(glm::vec2 position, glm::vec2 size, glm::vec4 color, float rounding) {
  // Opens the list on demand. If it is still closed afterwards, the overlay is not ready or its
  // window is closed, and the call does nothing. The other draw methods start the same way.
  if (!begun) Begin();
  if (!begun) return;
  state->list.AddRectFilled(ToIm(position), ToIm(position + size), ToColor(color), rounding);
}

void Overlay::DrawRectOutline(glm::vec2 position, glm::vec2 size, glm::vec4 color, float thickness, float rounding) {
  if (!begun) Begin();
  if (!begun) return;
  state->list.AddRect(ToIm(position), ToIm(position + size), ToColor(color), rounding, 0, thickness);
}

void Overlay::DrawImage(glm::vec2 position, glm::vec2 size, TextureId texture, glm::vec4 tint, glm::vec2 uvMin, glm::vec2 uvMax) {
  if (!begun) Begin();
  // With the flip, a uv range of (0,0) to (1,1) is passed on as (0,1) to (1,0).
  if (!begun || !texture) return;
  // Renderer textures hold their bottom row first; flip V so (0,0) is the picture's top left.
  state->list.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture.value)), ToIm(position),
                       ToIm(position + size), ImVec2(uvMin.x, 1.0f - uvMin.y), ImVec2(uvMax.x, 1.0f - uvMax.y), ToColor(tint));
}

void Overlay::DrawTriangles(std::span<const OverlayVertex> vertices, TextureId texture) {
  if (!begun) Begin();
  // Vertices that do not fill a last triangle are ignored: 7 become 6.
  const size_t count = vertices.size() - vertices.size() % 3;
  if (!begun || count == 0) return;
  ImDrawList& list = state->list;
  if (texture) list.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture.value)));
  // Without a texture the atlas stays bound, and its white texel leaves the vertex colour
  // unchanged.
  const ImVec2 white = list._Data->TexUvWhitePixel;
  // ImGui indexes with 16 bits by default: reserve at most a few thousand vertices per call.
  for (size_t start = 0; start < count;) {
    // 12288 is a multiple of 3, so no triangle is split between batches. 30000 vertices go out as
    // 12288, 12288 and 5424.
    const size_t n = std::min<size_t>(count - start, 3 * 4096);
    // PrimVtx writes one vertex and one index, so the loop must make exactly n calls to fill what
    // is reserved here.
    list.PrimReserve(static_cast<int>(n), static_cast<int>(n));
    for (size_t i = start; i < start + n; ++i) {
      const OverlayVertex& v = vertices[i];
      // Renderer textures hold their bottom row first (see DrawImage).
      const ImVec2 uv = texture ? ImVec2(v.uv.x, 1.0f - v.uv.y) : white;
      list.PrimVtx(ToIm(v.position), uv, ToColor(v.color));
    }
    start += n;
  }
  // Brings the atlas back as the current texture, which later text and shapes sample.
  if (texture) list.PopTextureID();
}

// With segments at 0, ImGui picks the count from the radius and the circle tolerance set in Init.
void Overlay::DrawCircle(glm::vec2 centre, float radius, glm::vec4 color, int segments) {
  if (!begun) Begin();
  if (!begun) return;
  state->list.AddCircleFilled(ToIm(centre), radius, ToColor(color), segments);
}

void Overlay::DrawCircleOutline(glm::vec2 centre, float radius, glm::vec4 color, float thickness, int segments) {
  if (!begun) Begin();
  if (!begun) return;
  state->list.AddCircle(ToIm(centre), radius, ToColor(color), segments, thickness);
}

void Overlay::DrawText(std::string_view text, glm::vec2 position, float size, glm::vec4 color, TextAlign align) {
  if (!begun) Begin();
  // Written as a negation so that a NaN size is refused too.
  if (!begun || text.empty() || !(size > 0.0f)) return;
  const ImFont* font = FontFor(size);
  const ImU32 col = ToColor(color);
  float y = position.y;
  size_t start = 0;
  while (true) {
    // Without a further newline find returns npos, and min turns that into the end of the text.
    // "ab\ncd" gives the ranges 0..2 and 3..5.
    const size_t end = std::min(text.find('\n', start), text.size());
    const char* b = text.data() + start;
    const char* e = text.data() + end;
    float x = position.x;
    if (align != TextAlign::Left) {
      // Measured line by line, so each line is centred or right-aligned on position.x by itself.
      const float width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, b, e).x;
      x -= align == TextAlign::Center ? width * 0.5f : width;
    }
    // Whole pixels keep glyphs of a baked size sharp.
    if (b != e) state->list.AddText(font, size, ImVec2(std::round(x), std::round(y)), col, b, e);
    if (end >= text.size()) break;
    start = end + 1;
    // One line is as high as the font size, which matches the height MeasureText reports.
    y += size;
  }
}

// Needs no open list, only a successful Init. The width is that of the longest line, as FLT_MAX
// turns wrapping off; two lines at size 16 are 32 high.
glm::vec2 Overlay::MeasureText(std::string_view text, float size) const {
  if (!ready || text.empty() || !(size > 0.0f)) return glm::vec2(0.0f);
  const ImVec2 s = FontFor(size)->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
  return {s.x, s.y};
}

void Overlay::PushClipRect(glm::vec2 position, glm::vec2 size) {
  if (!begun) Begin();
  // The final true intersects the new rectangle with the current one, so a nested clip can only
  // shrink the visible area.
  if (begun) state->list.PushClipRect(ToIm(position), ToIm(position + size), true);
}

// Surplus calls are ignored, and unlike the draw methods this does not open a list.
void Overlay::PopClipRect() {
  // The full-screen clip pushed by Begin stays.
  if (begun && state->list._ClipRectStack.Size > 1) state->list.PopClipRect();
}

// ---- Debug windows ---------------------------------------------------------------------------------------

void Overlay::FeedInput(std::span<const InputEvent> events) {
  if (!ready) return;
  UseContext();
  ImGuiIO& io = ImGui::GetIO();
  State& s = *state;
  for (const InputEvent& e : events) {
    switch (e.type) {
      case InputEventType::PointerDown:
        // The first pointer to go down drives the ImGui mouse until it is released; further
        // fingers are ignored meanwhile.
        if (s.imguiPointer >= 0) break;
        s.imguiPointer = e.pointerId;
        io.MousePos = ToIm(e.position);
        io.MouseDown[0] = true;
        s.downThisFeed = true;
        break;
      case InputEventType::PointerMove:
        // With no pointer down a move still counts, so that hovering works.
        if (s.imguiPointer < 0 || s.imguiPointer == e.pointerId) io.MousePos = ToIm(e.position);
        break;
      case InputEventType::PointerUp:
        if (s.imguiPointer != e.pointerId) break;
        s.imguiPointer = -1;
        io.MousePos = ToIm(e.position);
        if (s.downThisFeed)
          s.releasePending = true;  // ImGui samples buttons once a frame: let it see the press first
        else
          io.MouseDown[0] = false;
        break;
      case InputEventType::Scroll:
        // Added up, because several wheel events can arrive before one frame; ImGui resets the sum
        // when the frame ends.
        io.MouseWheel += e.scroll.y;
        io.MouseWheelH += e.scroll.x;
        break;
      case InputEventType::KeyDown:
      case InputEventType::KeyUp:
        // Key::Unknown lands in entry 0, which no ImGui key is mapped to.
        io.KeysDown[static_cast<int>(e.key)] = e.type == InputEventType::KeyDown;
        break;
      case InputEventType::TextInput: io.AddInputCharactersUTF8(e.text.c_str()); break;
      default: break;
    }
  }
  // Modifiers are derived from the key state after all events, so letting go of one Shift key
  // while the other is held keeps Shift on.
  auto down = [&](Key a, Key b) { return io.KeysDown[static_cast<int>(a)] || io.KeysDown[static_cast<int>(b)]; };
  io.KeyCtrl = down(Key::LeftControl, Key::RightControl);
  io.KeyShift = down(Key::LeftShift, Key::RightShift);
  io.KeyAlt = down(Key::LeftAlt, Key::RightAlt);
}

void Overlay::BeginImGuiFrame(float deltaSeconds) {
  if (!ready) return;
  // ImGui does not allow a second NewFrame before the first frame has ended, so the open one is
  // finished here.
  if (imguiFrame) {
    Debug::LogError("Debug windows: BeginImGuiFrame called twice; ending the previous frame");
    EndImGuiFrame();
  }
  UseContext();
  ImGuiIO& io = ImGui::GetIO();
  const glm::ivec2 px = window->PixelSize(), fb = window->DrawableSize();
  io.DisplaySize = ImVec2(static_cast<float>(std::max(px.x, 0)), static_cast<float>(std::max(px.y, 0)));
  // Falls back to a scale of 1 for a window without area, which would divide by zero.
  io.DisplayFramebufferScale = px.x > 0 && px.y > 0 ? ImVec2(static_cast<float>(fb.x) / px.x, static_cast<float>(fb.y) / px.y)
                                                    : ImVec2(1.0f, 1.0f);
  // ImGui requires a positive time step; zero, negative and NaN values are replaced by a 60th of a
  // second.
  io.DeltaTime = deltaSeconds > 0.0f ? deltaSeconds : 1.0f / 60.0f;
  ImGui::NewFrame();
  // Has to follow NewFrame, which has just sampled the button as pressed. The next frame then sees
  // the release, so a quick tap still counts as a click.
  if (state->releasePending) io.MouseDown[0] = false;
  state->releasePending = false;
  state->downThisFeed = false;
  imguiFrame = true;
}

void Overlay::EndImGuiFrame() {
  if (!ready || !imguiFrame) return;
  imguiFrame = false;
  UseContext();
  // Closes windows and stacks the caller left open and logs them through LogRecovery; otherwise
  // Render would run into ImGui's own checks.
  ImGui::ErrorCheckEndFrameRecover(LogRecovery, nullptr);
  // Called even if the window has closed, because it also ends the ImGui frame, without which the
  // next NewFrame would fail.
  ImGui::Render();
  if (window->IsOpen()) state->drawer.Render(*ImGui::GetDrawData(), window->DrawableSize());
}

// NewFrame works this flag out, so the answer reflects the latest BeginImGuiFrame and not events
// fed since.
bool Overlay::ImGuiWantsPointer() const {
  if (!ready) return false;
  UseContext();
  return ImGui::GetIO().WantCaptureMouse;
}

// Follows the latest NewFrame in the same way as ImGuiWantsPointer.
bool Overlay::ImGuiWantsKeyboard() const {
  if (!ready) return false;
  UseContext();
  return ImGui::GetIO().WantCaptureKeyboard;
}

}  // namespace engine::render
