#include <cstdlib>
#include <filesystem>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "tests/engine/UI/UITestFixture.h"
#include "engine/LogCapture.h"
#include "engine/Application.h"
#include "engine/Scene/GameWindow.h"
#include "engine/Scene/RenderSpace.h"
#include "engine/Scene/SceneRenderer.h"
#include "engine/Resources.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"
#include "engine/UI/TextMesh.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/UIDrawList.h"
#include "engine/UI/UIRenderer.h"

namespace uitest {
namespace {

// Records what would be drawn; text is 0.5 × size wide per byte.
struct RecordingDrawList : UIDrawList {
  struct Item {
    std::vector<UIVertex> vertices;
    glm::vec4 color{0.0f};
    std::string text;
    glm::vec2 position{0.0f};
    float size = 0;
    render::TextAlign align = render::TextAlign::Left;
  };
  std::vector<Item> items;
  void Triangles(std::span<const UIVertex> v, const Sprite*, glm::vec4 color) override {
    items.push_back({.vertices = {v.begin(), v.end()}, .color = color});
  }
  void Text(std::string_view text, glm::vec2 position, float size, glm::vec4 color, render::TextAlign align) override {
    items.push_back({{}, color, std::string(text), position, size, align});
  }
  glm::vec2 MeasureText(std::string_view text, float size) const override { return {0.5f * size * text.size(), size}; }
};

float Area(const std::vector<UIVertex>& v) {
  float area = 0;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const glm::vec2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
    area += 0.5f * std::abs(a.x * b.y - a.y * b.x);
  }
  return area;
}

using UIDraw = UITest;

TEST_F(UIDraw, GraphicsDrawInOrderWithGroupAlphaAndHiddenCheckMarks) {
  Image* back = Picture("back", {.size = {400, 400}});
  back->color = {1, 0, 0, 1};
  GameObject* faded = Rect("faded", {.size = {400, 400}})->gameObject;
  faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* front = Picture("front", {.size = {100, 100}}, faded);
  front->color = {0, 1, 0, 0.8f};
  Toggle* toggle = Widget<Toggle>("toggle", {.position = {0, 400}});
  Image* check = Picture("check", {.size = {40, 40}}, toggle->gameObject);
  toggle->graphic = check;
  toggle->SetIsOn(false);
  RecordingDrawList list;
  UIRenderer::Of(world).Draw(list);
  ASSERT_EQ(list.items.size(), 3u);  // back, front, the toggle's box; not the hidden check mark
  EXPECT_EQ(list.items[0].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(list.items[1].color, glm::vec4(0, 1, 0, 0.4f));
  EXPECT_NEAR(Area(list.items[0].vertices), 400 * 400, 1);
}

TEST_F(UIDraw, FilledImagesDrawTheirShareOfTheRect) {
  Image* bar = Picture("bar", {.size = {200, 200}});
  bar->type = ImageType::Filled;
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    glm::vec2 lo, hi;  // expected bounds, normalised with y up
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, true, 0.25f, {0, 0}, {0.25f, 1}},
      {FillMethod::Horizontal, 1, true, 0.25f, {0.75f, 0}, {1, 1}},
      {FillMethod::Vertical, 0, true, 0.5f, {0, 0}, {1, 0.5f}},
      {FillMethod::Vertical, 1, true, 0.5f, {0, 0.5f}, {1, 1}},
      {FillMethod::Radial360, 2, true, 0.25f, {0.5f, 0.5f}, {1, 1}},    // from the top, clockwise
      {FillMethod::Radial360, 0, false, 0.25f, {0.5f, 0}, {1, 0.5f}},   // from the bottom, counter-clockwise
      {FillMethod::Radial360, 3, true, 0.125f, {0, 0.5f}, {0.5f, 1}},   // from the left, an eighth
      {FillMethod::Radial360, 1, false, 0.75f, {0, 0}, {1, 1}},
      {FillMethod::Horizontal, 0, true, 1.0f, {0, 0}, {1, 1}},
  };
  const Vector2 origin = Centre(bar) - Vector2(100, 100);  // bottom left, UI screen pixels
  for (const Case& c : cases) {
    bar->fillMethod = c.method;
    bar->fillOrigin = c.origin;
    bar->fillClockwise = c.clockwise;
    bar->fillAmount = c.amount;
    RecordingDrawList list;
    UIRenderer::Of(world).Draw(list);
    ASSERT_EQ(list.items.size(), 1u);
    glm::vec2 lo(1e9f), hi(-1e9f), uvHi(0.0f);
    for (const UIVertex& v : list.items[0].vertices) {
      const glm::vec2 n = (screen.FromWindow(v.position) - origin) / 200.0f;
      lo = glm::min(lo, n), hi = glm::max(hi, n), uvHi = glm::max(uvHi, v.uv);
      EXPECT_NEAR(v.uv.x, n.x, 1e-4f);  // the picture is cut, not squeezed
      EXPECT_NEAR(v.uv.y, 1 - n.y, 1e-4f);
    }
    const std::string what = "method " + std::to_string(int(c.method)) + " origin " + std::to_string(c.origin);
    EXPECT_NEAR(lo.x, c.lo.x, 1e-4f) << what;
    EXPECT_NEAR(lo.y, c.lo.y, 1e-4f) << what;
    EXPECT_NEAR(hi.x, c.hi.x, 1e-4f) << what;
    EXPECT_NEAR(hi.y, c.hi.y, 1e-4f) << what;
    EXPECT_NEAR(Area(list.items[0].vertices), c.amount * 200 * 200, 1) << what;
  }
  bar->fillAmount = 0;
  RecordingDrawList none;
  UIRenderer::Of(world).Draw(none);
  EXPECT_TRUE(none.items.empty());
}

TEST_F(UIDraw, TextIsAlignedWrappedAndFitted) {
  Text* text = Rect("text", {.size = {100, 100}})->gameObject->AddComponent<Text>();
  text->fontSize = 10;
  const Vector2 c = screen.ToWindow(Centre(text));
  struct Case {
    TextAnchor alignment;
    const char* text;
    bool bestFit;
    std::vector<std::string> lines;
    glm::vec2 firstLine;  // relative to the centre, window pixels
    float size;
    render::TextAlign align;
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, "hi", false, {"hi"}, {-50, -50}, 10, render::TextAlign::Left},
      {TextAnchor::MiddleCenter, "hi", false, {"hi"}, {0, -5}, 10, render::TextAlign::Center},
      {TextAnchor::LowerRight, "a\nb", false, {"a", "b"}, {50, 30}, 10, render::TextAlign::Right},
      // 0.5 × 10 × 22 = 110 pixels is wider than the rect: broken between words
      {TextAnchor::UpperLeft, "aaaaaaaaaa bbbbbbbbbbb", false, {"aaaaaaaaaa", "bbbbbbbbbbb"}, {-50, -50}, 10, render::TextAlign::Left},
      // best fit: ten letters fill 100 pixels at size 20
      {TextAnchor::UpperLeft, "abcdefghij", true, {"abcdefghij"}, {-50, -50}, 20, render::TextAlign::Left},
  };
  for (const Case& k : cases) {
    text->alignment = k.alignment;
    text->text = k.text;
    text->bestFit = k.bestFit;
    RecordingDrawList list;
    UIRenderer::Of(world).Draw(list);
    ASSERT_EQ(list.items.size(), k.lines.size()) << k.text;
    for (size_t i = 0; i < k.lines.size(); ++i) {
      EXPECT_EQ(list.items[i].text, k.lines[i]);
      EXPECT_EQ(list.items[i].size, k.size) << k.text;
      EXPECT_EQ(list.items[i].align, k.align);
    }
    EXPECT_EQ(list.items[0].position - c, k.firstLine) << k.text;
  }
}

TEST_F(UIDraw, TextMeshesDrawAtTheirPlaceThroughTheCamera) {
  GameObject* label = world.CreateGameObject("Damage");
  TextMesh* mesh = label->AddComponent<TextMesh>();
  mesh->text = "-12";
  mesh->characterSize = 1;  // line height 1.3 world units
  screen.SetScreenSize({1000, 1000});
  RecordingDrawList none;
  UIRenderer::Of(world).Draw(none);
  EXPECT_TRUE(none.items.empty());  // no camera

  // The renderer's convention mirrors z: this camera stands at z = -10 of the world, looking along +z.
  render::CameraView view;
  view.position = {0, 0, 10};
  view.view = glm::lookAt(view.position, glm::vec3(0), glm::vec3(0, 1, 0));
  view.projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
  screen.SetCamera(view);
  RecordingDrawList list;
  UIRenderer::Of(world).Draw(list);
  ASSERT_EQ(list.items.size(), 1u);
  const float pixels = 1.3f * 1000 / (2 * 10 * std::tan(glm::radians(30.0f)));
  EXPECT_NEAR(list.items[0].size, pixels, 0.5f);
  EXPECT_NEAR(list.items[0].position.x, 500, 0.5f);  // centred on the label's place
  EXPECT_NEAR(list.items[0].position.y, 500 - pixels / 2, 0.5f);
  label->transform()->SetPosition({0, 0, -20});  // behind the camera
  RecordingDrawList behind;
  UIRenderer::Of(world).Draw(behind);
  EXPECT_TRUE(behind.items.empty());

  // An opaque plate goes behind the text: the block and a padding of a fifth of the line on every side.
  label->transform()->SetPosition({0, 0, 0});
  mesh->background = Color(0.1f, 0.15f, 0.2f, 1);
  mesh->backgroundPadding = 0.2f;
  RecordingDrawList plated;
  UIRenderer::Of(world).Draw(plated);
  ASSERT_EQ(plated.items.size(), 2u);
  EXPECT_EQ(plated.items[0].color, glm::vec4(0.1f, 0.15f, 0.2f, 1));
  EXPECT_EQ(plated.items[1].text, "-12");
  const float width = 0.5f * pixels * 3, pad = 0.2f * pixels;
  EXPECT_NEAR(Area(plated.items[0].vertices), (width + 2 * pad) * (pixels + 2 * pad), 1);
}

// A camera pitched down like the laboratory's, 13 m up: a label keeps the size its line has at its depth, and
// one just in front of the eye plane, far below the view, is not drawn swollen over the screen.
TEST_F(UIDraw, TextMeshesUnderATiltedCameraKeepTheirDepthsSizeAndNeverSwellNearTheEye) {
  screen.SetScreenSize({540, 1170});
  const Vector3 eye(0, 13, -10), target(0, 0, 2);
  render::CameraView view;
  view.position = RenderSpace::Point(eye);
  view.view = glm::lookAt(view.position, RenderSpace::Point(target), glm::vec3(0, 1, 0));
  view.projection = glm::perspective(glm::radians(60.0f), 540.0f / 1170.0f, 0.3f, 500.0f);
  screen.SetCamera(view);
  GameObject* label = world.CreateGameObject("Counter");
  TextMesh* mesh = label->AddComponent<TextMesh>();
  mesh->text = "0/3";
  mesh->fontSize = 10;
  mesh->characterSize = 0.8f;  // line height 0.8
  const Vector3 forward = glm::normalize(target - eye);
  struct Case {
    Vector3 at;
    bool onScreen;
  };
  const Case cases[] = {
      {{0, 0, 2}, true},           // where the camera looks
      {{4, 1, 12}, true},          // farther off, to the side
      {{-6, 2.5f, -14}, false},    // 0.67 m in front of the eye plane, far below the view
      {eye + forward * 0.2f, false},  // nearer than the near plane
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << "," << c.at.z);
    label->transform()->SetPosition(c.at);
    RecordingDrawList list;
    UIRenderer::Of(world).Draw(list);
    const float depth = glm::dot(c.at - eye, forward);
    const float expected = 0.8f * 1170 / (2 * depth * std::tan(glm::radians(30.0f)));
    bool seen = false;
    for (const auto& item : list.items) {
      EXPECT_NEAR(item.size, expected, 0.01f * expected);
      const float width = 0.5f * item.size * item.text.size();
      seen |= item.position.y + item.size > 0 && item.position.y < 1170 && item.position.x + width > 0 &&
              item.position.x - width < 540;
    }
    EXPECT_EQ(seen, c.onScreen);
  }
}

int Distance(glm::u8vec4 a, glm::u8vec4 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Its own suite: offscreen GL tests run without leak checks under the sanitizers (scripts/test.sh).
using UIOffscreen = UITest;

TEST_F(UIOffscreen, ScreenshotShowsTheCanvasDrawnThroughTheSceneOverlay) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const Vector2 oldScreen(Screen::width(), Screen::height());
  GameWindow window;
  {
    LogCapture quiet;
    if (!window.Open(render::WindowDesc{.vsync = false})) GTEST_SKIP() << "no window can open here";
  }
  const glm::ivec2 px = window.GetWindow().PixelSize();
  screen.SetScreenSize({0, 0});  // the window's size, as a game run has it

  // A sprite under a resources root of its own: 2 x 2, top row red and green, bottom row blue and white.
  const std::filesystem::path root = std::filesystem::path(OVITRON_TEST_TMP) / "ui_draw_resources";
  std::filesystem::create_directories(root / "Sprites");
  render::Image picture(2, 2);
  picture.Set(0, 0, {255, 0, 0, 255});
  picture.Set(1, 0, {0, 255, 0, 255});
  picture.Set(0, 1, {0, 0, 255, 255});
  picture.Set(1, 1, {255, 255, 255, 255});
  ASSERT_TRUE(picture.SavePng((root / "Sprites" / "Quadrants.png").string()));
  const std::filesystem::path oldRoot = Resources::Root();
  Resources::SetRoot(root);

  Image* quadrants = Picture("quadrants", {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .size = {200, 200}, .position = {0, 0}});
  quadrants->sprite = "Sprites/Quadrants";
  Image* gauge = Picture("gauge", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .size = {200, 200}});
  gauge->color = {1, 1, 0, 1};
  gauge->type = ImageType::Filled;
  gauge->fillMethod = FillMethod::Radial360;
  gauge->fillOrigin = 2;
  gauge->fillAmount = 0.25f;  // the top right quarter
  // The scene draws the frame (no camera: cleared to black) and the UI as its overlay.
  SceneRenderer::Of(world)->SetWindow(&window);
  {
    LogCapture quiet;
    world.Step(kFrame);
  }
  const render::Image shot = window.GetWindow().ReadPixels();
  SceneRenderer::Of(world)->SetWindow(nullptr);
  window.Close();
  Screen::SetSize(static_cast<int>(oldScreen.x), static_cast<int>(oldScreen.y));
  Resources::SetRoot(oldRoot);

  ASSERT_EQ(shot.width, px.x);
  EXPECT_LE(Distance(shot.At(30, 30), {255, 0, 0, 255}), 3) << "sprite top left";
  EXPECT_LE(Distance(shot.At(170, 30), {0, 255, 0, 255}), 3) << "sprite top right";
  EXPECT_LE(Distance(shot.At(30, 170), {0, 0, 255, 255}), 3) << "sprite bottom left";
  const int bottom = px.y;
  EXPECT_LE(Distance(shot.At(150, bottom - 150), {255, 255, 0, 255}), 3) << "gauge filled quarter";
  EXPECT_LE(Distance(shot.At(50, bottom - 150), {0, 0, 0, 255}), 3) << "gauge empty";
  EXPECT_LE(Distance(shot.At(150, bottom - 50), {0, 0, 0, 255}), 3) << "gauge empty below";
}

}  // namespace
}  // namespace uitest
