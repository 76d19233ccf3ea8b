/*
 * Renders through a real OpenGL window on SDL's offscreen driver and probes single pixels of the
 * saved screenshot. The fixture opens the window first, since the renderer and the overlay are
 * initialised from it, and skips the test where no window can open. The 3D scene is drawn first,
 * then the overlay shapes and the ImGui window, and the picture is saved before the buffers are
 * swapped. Other tests cover the fonts and the answers to failures.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <imgui.h>

#include "engine/LogCapture.h"
#include "engine/Render/Overlay.h"
#include "engine/Render/Projection.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Window.h"

using namespace engine::render;

namespace {

constexpr glm::vec4 kClear(0.1f, 0.2f, 0.8f, 1.0f);

// Sums the channel differences and ignores alpha. The bytes are promoted to int before the
// subtraction, so a negative difference does not wrap.
int Distance(glm::u8vec4 a, glm::u8vec4 b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Rounds to the nearest byte, so 0.2 becomes 51 and 0.8 becomes 204.
glm::u8vec4 Bytes(glm::vec4 c) { return glm::u8vec4(glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f)); }

// Creates the folder but not the file, so a path to a missing file can be had from here too.
std::string TempPath(const std::string& file) {
  std::filesystem::create_directories(OVITRON_TEST_TMP);
  return std::string(OVITRON_TEST_TMP) + "/" + file;
}

class RenderOffscreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::LogCapture quiet;
    // A machine without a usable driver skips the test, while a failed Init below on an open
    // window is a real failure.
    if (!window.Open(WindowDesc{.vsync = false})) GTEST_SKIP() << "no window can open here";
    ASSERT_TRUE(renderer.Init(window));
    ASSERT_TRUE(overlay.Init(window));
  }

  // Members are destroyed in reverse order, so the overlay and the renderer go before the window
  // they were initialised with.
  Window window;
  Renderer renderer;
  Overlay overlay;
};

}  // namespace

TEST_F(RenderOffscreen, ScreenshotShowsTheCubeTextShapesAndDebugWindow) {
  // The pixel positions probed below hold for this size only.
  ASSERT_EQ(window.PixelSize(), glm::ivec2(540, 1170));
  EXPECT_TRUE(overlay.HasRealFont());

  CameraView camera;
  camera.position = {0.0f, 0.0f, 4.0f};
  camera.view = glm::lookAt(camera.position, glm::vec3(0.0f), glm::vec3(0, 1, 0));
  camera.projection = glm::perspective(glm::radians(60.0f), 540.0f / 1170.0f, 0.3f, 100.0f);
  const Viewport viewport{0, 0, 540, 1170};

  glm::mat4 cube = glm::rotate(glm::mat4(1.0f), glm::radians(20.0f), glm::vec3(1, 0, 0));
  cube = glm::rotate(cube, glm::radians(25.0f), glm::vec3(0, 1, 0));
  // In front of the cube, whose corners reach at most 0.87 from the origin. The quad spans 0.05 to
  // 0.25 in x and y, so it leaves the centre pixel uncovered.
  const glm::vec3 glassCentre(0.15f, 0.15f, 1.2f);
  const glm::mat4 glass = glm::scale(glm::translate(glm::mat4(1.0f), glassCentre), glm::vec3(0.2f));
  // The transparent item comes first: the renderer must still draw it after the opaque cube.
  const DrawItem items[] = {
      {.mesh = MeshKind::Quad, .model = glass, .color = {0, 1, 0, 0.5f}, .transparent = true},
      {.mesh = MeshKind::Cube, .model = cube, .color = {1, 0, 0, 1}},
  };
  renderer.Render(items, camera, Lighting{.direction = {-0.3f, -0.5f, -1.0f}}, kClear);
  EXPECT_EQ(renderer.LastStats().drawCalls, 2);

  // 2 x 2 picture, top row red and green, bottom row blue and white.
  Image picture(2, 2);
  picture.Set(0, 0, {255, 0, 0, 255});
  picture.Set(1, 0, {0, 255, 0, 255});
  picture.Set(0, 1, {0, 0, 255, 255});
  picture.Set(1, 1, {255, 255, 255, 255});
  // Without smoothing the four colours keep hard borders when two pixels are stretched over forty.
  const TextureId texture = renderer.CreateTexture(picture, "Quadrants", TextureOptions{.smooth = false});
  ASSERT_TRUE(texture);

  const std::string title = "Ovitron Lab";
  const float textSize = 48.0f;
  const glm::vec2 textBox = overlay.MeasureText(title, textSize);
  overlay.Begin();
  overlay.DrawText(title, {270.0f, 60.0f}, textSize, glm::vec4(1.0f), TextAlign::Center);
  overlay.DrawText("Лаборатория Ωμέγα ŁŻŚ", {270.0f, 140.0f}, 24.0f, glm::vec4(1.0f), TextAlign::Center);
  overlay.DrawRect({400.0f, 1000.0f}, {100.0f, 100.0f}, {1, 1, 1, 0.5f});
  overlay.DrawCircle({100.0f, 900.0f}, 30.0f, {1, 1, 0, 1});
  overlay.DrawImage({20.0f, 1090.0f}, {40.0f, 40.0f}, texture);
  overlay.End();

  overlay.BeginImGuiFrame(1.0f / 60.0f);
  ImGui::SetNextWindowPos(ImVec2(300, 250));
  ImGui::SetNextWindowSize(ImVec2(200, 80));
  ImGui::Begin("Stats");
  ImGui::Text("frame 1");
  ImGui::End();
  overlay.EndImGuiFrame();

  const std::string path = TempPath("render_offscreen.png");
  // A picture left by an earlier run must not pass for this one.
  std::filesystem::remove(path);
  // Has to come before SwapBuffers, after which the content of the back buffer is undefined.
  ASSERT_TRUE(window.SaveScreenshot(path));
  window.SwapBuffers();
  const std::optional<Image> shot = Image::Load(path);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width, 540);
  ASSERT_EQ(shot->height, 1170);

  const glm::u8vec4 clear = Bytes(kClear);
  for (glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(539, 0), glm::ivec2(0, 1169), glm::ivec2(539, 1169)})
    EXPECT_LE(Distance(shot->At(corner.x, corner.y), clear), 3) << corner.x << "," << corner.y;

  // Lighting darkens the red by some amount, so the cube is tested with bounds and not with an
  // exact colour.
  const glm::u8vec4 centre = shot->At(270, 585);
  EXPECT_GT(centre.r, 150);
  EXPECT_LT(centre.g, 30);
  EXPECT_LT(centre.b, 30);

  const ScreenPoint glassPixel = Projection::WorldToScreen(glassCentre, camera, viewport);
  // Both channels must be present: green alone would mean the quad blended with the background,
  // red alone that the cube covered it.
  const glm::u8vec4 mixed = shot->At(static_cast<int>(glassPixel.x), static_cast<int>(glassPixel.y));
  EXPECT_GT(mixed.r, 60) << "cube seen through the glass";
  EXPECT_GT(mixed.g, 60) << "glass blended over the cube";

  // The title is centred on x 270 with its top at y 60. Edge pixels of glyphs are blended, so
  // near-white ones are counted instead of comparing shapes.
  int white = 0;
  for (int y = 60; y < 60 + static_cast<int>(textBox.y); ++y)
    for (int x = 270 - static_cast<int>(textBox.x / 2); x < 270 + static_cast<int>(textBox.x / 2); ++x)
      if (Distance(shot->At(x, y), {255, 255, 255, 255}) < 60) ++white;
  EXPECT_GT(white, 300) << "title pixels";
  EXPECT_LE(Distance(shot->At(270, 40), clear), 3) << "above the title";

  // The middle of the rectangle from 400, 1000 to 500, 1100. Half white lifts the red from 0.1 to
  // 0.55.
  EXPECT_LE(Distance(shot->At(450, 1050), Bytes(glm::mix(kClear, glm::vec4(1.0f), 0.5f))), 6) << "half-transparent rect";
  EXPECT_LE(Distance(shot->At(100, 900), {255, 255, 0, 255}), 3) << "circle";
  // 40 pixels from the centre of a circle with radius 30.
  EXPECT_LE(Distance(shot->At(140, 900), clear), 3) << "beside the circle";
  // The image covers 20 to 60 across and 1090 to 1130 down, so each colour fills 20 x 20 pixels
  // and the four probes hit their middles.
  EXPECT_LE(Distance(shot->At(30, 1100), {255, 0, 0, 255}), 3) << "picture top left";
  EXPECT_LE(Distance(shot->At(50, 1100), {0, 255, 0, 255}), 3) << "picture top right";
  EXPECT_LE(Distance(shot->At(30, 1120), {0, 0, 255, 255}), 3) << "picture bottom left";
  EXPECT_LE(Distance(shot->At(50, 1120), {255, 255, 255, 255}), 3) << "picture bottom right";
  EXPECT_GT(Distance(shot->At(400, 300), clear), 30) << "debug window";
}

TEST_F(RenderOffscreen, FontCoversLatinExtendedGreekAndCyrillic) {
  // ImGui calls act on the current context, so the overlay's own must be made current before its
  // fonts are read.
  ImGui::SetCurrentContext(overlay.ImGuiContextHandle());
  for (ImFont* font : ImGui::GetIO().Fonts->Fonts)
    for (ImWchar c : {ImWchar('A'), ImWchar(0x00E9), ImWchar(0x0141), ImWchar(0x01B0), ImWchar(0x03A9), ImWchar(0x0416), ImWchar(0x20AC)})
      EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << std::hex << c << " at " << font->FontSize;
  // The box is as wide as the longest line and as high as all lines, so this text measures two
  // glyphs by two lines.
  const glm::vec2 one = overlay.MeasureText("Ж", 32.0f), two = overlay.MeasureText("ЖЖ\nЖ", 32.0f);
  EXPECT_NEAR(two.x, 2.0f * one.x, 1.0f);
  EXPECT_NEAR(two.y, 2.0f * one.y, 1.0f);
}

TEST_F(RenderOffscreen, FailuresAreLoggedAndAnsweredNeutrally) {
  engine::LogCapture log;
  EXPECT_FALSE(window.SaveScreenshot(TempPath("no-such-dir/shot.png")));
  EXPECT_TRUE(log.Contains("no-such-dir/shot.png"));
  EXPECT_FALSE(renderer.LoadTexture(TempPath("missing.png")));
  EXPECT_TRUE(log.Contains("missing.png"));

  // An unknown texture draws untextured and is reported once, not every frame.
  const DrawItem item{.mesh = MeshKind::Sphere, .texture = TextureId{987654}};
  // Three frames with the same unknown id, so a report per frame would give a count of 3.
  for (int frame = 0; frame < 3; ++frame) renderer.Render({&item, 1}, CameraView{}, Lighting{}, kClear);
  EXPECT_EQ(log.Count("texture 987654"), 1);

  // A debug window left open is closed for the caller with an error, not an abort.
  overlay.BeginImGuiFrame(1.0f / 60.0f);
  ImGui::Begin("Left open");
  overlay.EndImGuiFrame();
  EXPECT_TRUE(log.Contains("Left open"));
}

TEST(RenderWindow, OpenWithoutOpenGlReturnsFalseWithOneWarning) {
  // The dummy driver has no OpenGL. Override priority makes the hint win over the SDL_VIDEODRIVER
  // variable that the fixture may have set in this process.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  engine::LogCapture log;
  Window window;
  EXPECT_FALSE(window.Open());
  EXPECT_FALSE(window.IsOpen());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Window 'Ovitron Lab' not opened"), 1);
  EXPECT_EQ(log.Entries().size(), 1u);
  EXPECT_FALSE(window.SaveScreenshot(TempPath("closed.png")));
  // Gives the choice of driver back to the environment for tests that run later.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}
