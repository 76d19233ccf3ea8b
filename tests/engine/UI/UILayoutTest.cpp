/*
 * Checks where UI rects end up on the screen: anchors, pivots and offsets, canvas scale factors,
 * edits made through the transform, a world-space canvas seen by a camera, and widgets built from
 * JSON. The tests build rects with the fixture's helpers, run screen.Layout(), then read corners,
 * scale factors or raycast hits. Changes to anchors, screen size or transform are laid out again
 * before corners are compared. Unless a test sets another size, the screen is 1248 x 2688, so its
 * centre is (624, 1344).
 */
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "tests/engine/UI/UITestFixture.h"
#include "engine/Camera/Camera.h"
#include "engine/LogCapture.h"
#include "engine/TemplateAsset.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"

namespace uitest {
namespace {

// An expected rect as its lower-left corner (x0, y0) and upper-right corner (x1, y1), not as a
// position and a size.
struct ScreenRect {
  float x0, y0, x1, y1;  // UI screen pixels, y up
};

// Compares corners 0 and 2, the lower left and the upper right. Two opposite corners fix a rect
// only while its sides are parallel to the screen, so a rotated rect needs a check of all four.
void ExpectRect(const RectTransform* rt, const ScreenRect& e, const char* what) {
  const auto& c = rt->ScreenCorners();
  EXPECT_NEAR(c[0].x, e.x0, 0.01f) << what;
  EXPECT_NEAR(c[0].y, e.y0, 0.01f) << what;
  EXPECT_NEAR(c[2].x, e.x1, 0.01f) << what;
  EXPECT_NEAR(c[2].y, e.y1, 0.01f) << what;
}

using UILayout = UITest;

TEST_F(UILayout, AnchorsAndPivotsPlaceRectsUnderTheScalerAtTwoScreenSizes) {
  canvasObject->AddComponent<CanvasScaler>();  // 1248 x 2688, match width
  RectTransform* centred = Rect("centred", {.size = {200, 100}});
  // Both anchors sit on the parent's top-left corner, so the position runs right and down from (0,
  // 2688): the pivot lands on (20, 2648) and the 300 x 150 rect spans y 2498 to 2648.
  RectTransform* topLeft = Rect("topLeft", {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .size = {300, 150}, .position = {20, -40}});
  // With stretched anchors the size is added to the anchor span: 1248 - 100 = 1148 wide, centred,
  // so x runs from 50 to 1198.
  RectTransform* bottomBar = Rect("bottomBar", {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {-100, 200}, .position = {0, 50}});
  // Anchored to the lower-right corner of topLeft, (320, 2498), and not to the canvas: the offset
  // (-10, 10) puts its own lower-right corner on (310, 2508).
  RectTransform* corner = Rect("corner", {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0}, .size = {50, 50}, .position = {-10, 10}},
                               topLeft->gameObject);
  struct Case {
    Vector2 screenSize;
    float scale;
    ScreenRect centred, topLeft, bottomBar, corner;
  };
  const Case cases[] = {
      {{1248, 2688}, 1.0f, {524, 1294, 724, 1394}, {20, 2498, 320, 2648}, {50, 50, 1198, 250}, {260, 2508, 310, 2558}},
      {{624, 1344}, 0.5f, {262, 647, 362, 697}, {10, 1249, 160, 1324}, {25, 25, 599, 125}, {130, 1254, 155, 1279}},
  };
  // The rects are built once and laid out for both sizes, so the second pass also shows that
  // nothing of the first scale sticks. At half the screen size every expected pixel value is
  // halved.
  for (const Case& c : cases) {
    screen.SetScreenSize(c.screenSize);
    screen.Layout();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    ExpectRect(centred, c.centred, "centred");
    ExpectRect(topLeft, c.topLeft, "topLeft");
    ExpectRect(bottomBar, c.bottomBar, "bottomBar");
    ExpectRect(corner, c.corner, "corner");
    // The anchored position survives the change of screen; world positions are screen pixels.
    EXPECT_EQ(topLeft->anchoredPosition(), Vector2(20, -40));
    EXPECT_NEAR(topLeft->transform->position().x, c.topLeft.x0, 0.01f);
  }
}

// The blend is geometric: (width / 1248)^(1 - match) * (height / 2688)^match. For 1920 x 1080 and
// 0.69 that is 1.5385^0.31 * 0.4018^0.69, about 0.6092. Expand takes the smaller of the two ratios
// and Shrink the larger, so 624 x 2688 gives 0.5 and 1.
TEST_F(UILayout, ScalerMatchesWidthHeightOrABlend) {
  CanvasScaler* scaler = canvasObject->AddComponent<CanvasScaler>();
  struct Case {
    Vector2 screenSize;
    float match;
    ScreenMatchMode mode;
    float scale;
  };
  const Case cases[] = {
      {{1248, 2688}, 0, ScreenMatchMode::MatchWidthOrHeight, 1},
      {{624, 2688}, 0, ScreenMatchMode::MatchWidthOrHeight, 0.5f},
      {{624, 2688}, 1, ScreenMatchMode::MatchWidthOrHeight, 1},
      {{624, 2688}, 0.5f, ScreenMatchMode::MatchWidthOrHeight, std::sqrt(0.5f)},
      {{1920, 1080}, 0.69f, ScreenMatchMode::MatchWidthOrHeight, 0.60920f},  // the landscape settings fit
      {{1920, 1080}, 7, ScreenMatchMode::MatchWidthOrHeight, 1080.0f / 2688},  // match clamped to 1
      {{624, 2688}, 0, ScreenMatchMode::Expand, 0.5f},
      {{624, 2688}, 0, ScreenMatchMode::Shrink, 1},
  };
  for (const Case& c : cases) {
    scaler->matchWidthOrHeight = c.match;
    scaler->screenMatchMode = c.mode;
    screen.SetScreenSize(c.screenSize);
    screen.Layout();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.screenSize.x << "x" << c.screenSize.y << " match " << c.match;
    // The canvas rect is measured in canvas units, screen pixels divided by the scale: 624 / 0.5 =
    // 1248. The tolerance is wider here because dividing by the rounded 0.60920 magnifies its
    // error.
    EXPECT_NEAR(RectTransform::Of(canvasObject)->size().x, c.screenSize.x / c.scale, 0.05f);
  }
  // In this mode the scaler's own factor is used as it stands. The screen still has the 624 x 2688
  // of the last case, which would give 0.5 or 1 in the other modes.
  scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 2;
  screen.Layout();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
}

TEST_F(UILayout, TransformMovesAndScalesAreKeptByLayout) {
  RectTransform* panel = Rect("panel", {.size = {200, 100}});
  screen.Layout();
  // What a tween does: local x moved, scale zoomed about the pivot.
  Vector3 p = panel->transform->localPosition();
  // The panel starts at anchored position (0, 0), so a local move of 100 has to read back as (100,
  // 0) after the layout instead of being overwritten by it.
  panel->transform->SetLocalPosition({p.x + 100, p.y, p.z});
  panel->transform->SetLocalScale({0.5f, 0.5f, 1});
  screen.Layout();
  EXPECT_EQ(panel->anchoredPosition(), Vector2(100, 0));
  // Scaled by a half about its centre pivot, the 200 x 100 panel covers 100 x 50 pixels around
  // (724, 1344).
  ExpectRect(panel, {624 + 100 - 50, 1344 - 25, 624 + 100 + 50, 1344 + 25}, "panel");
  // A pivot change keeps the anchored position: the rect moves around the pivot.
  panel->pivot = {0, 0};
  panel->transform->SetLocalScale({1, 1, 1});
  screen.Layout();
  EXPECT_EQ(panel->anchoredPosition(), Vector2(100, 0));
  // The pivot stays on (724, 1344) but is now the panel's lower-left corner, so the full-size rect
  // extends right and up from there.
  ExpectRect(panel, {724, 1344, 924, 1444}, "panel after pivot");
  // SetScreenPosition puts the pivot on a screen point.
  panel->SetScreenPosition({10, 20});
  screen.Layout();
  ExpectRect(panel, {10, 20, 210, 120}, "panel placed");
}

// Moving one corner by its offset keeps the other corner where it was, whatever the pivot.
TEST_F(UILayout, CornerOffsetsMoveOneCornerOnly) {
  for (Vector2 pivot : {Vector2(0.5f), Vector2(0, 1), Vector2(0.25f, 0.75f)}) {
    SCOPED_TRACE(testing::Message() << pivot.x << "," << pivot.y);
    RectTransform* panel = Rect("panel", {.pivot = pivot, .size = {200, 100}, .position = {10, 20}});
    screen.Layout();
    // Both offsets are read before either is changed, since the expectations below are built from
    // the old values. With the centre pivot they are (-90, -30) and (110, 70).
    const Vector2 min = panel->offsetMin(), max = panel->offsetMax();
    EXPECT_EQ(max - min, Vector2(200, 100));
    panel->SetOffsetMin({min.x - 30, min.y});  // left edge 30 further left
    panel->SetOffsetMax({max.x, max.y - 40});  // top edge 40 lower
    // The offsets read back at once, without a layout in between. For the centre pivot they are
    // now (-120, -30) and (110, 30), a rect of 230 x 60.
    EXPECT_EQ(panel->offsetMin(), Vector2(min.x - 30, min.y));
    EXPECT_EQ(panel->offsetMax(), Vector2(max.x, max.y - 40));
    screen.Layout();
    // Offsets count from the anchor point, here the centre of the screen, so adding it turns them
    // into screen pixels. The centre pivot gives x0 = 534 and y0 = 1314.
    const float x0 = 624 + min.x, y0 = 1344 + min.y;
    ExpectRect(panel, {x0 - 30, y0, x0 + 200, y0 + 60}, "panel");
  }
}

TEST_F(UILayout, WorldSpaceCanvasIsProjectedByTheCamera) {
  GameObject* board = world.CreateGameObject("Board");
  board->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  board->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
  RectTransform::Of(board)->sizeDelta = {200, 100};  // 2 x 1 world units
  Image* face = Picture("Face", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, board);
  // A square screen matches the aspect of 1 in the projection below. With another shape the pixels
  // per world unit would differ between x and y.
  screen.SetScreenSize({1000, 1000});

  screen.Layout();  // no camera: nothing of it is on screen
  EXPECT_FALSE(face->rectTransform()->IsOnScreen());
  EXPECT_EQ(screen.Raycast({500, 500}), nullptr);

  render::CameraView view;
  view.position = {0, 0, 10};
  view.view = glm::lookAt(view.position, glm::vec3(0), glm::vec3(0, 1, 0));
  view.projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
  screen.SetCamera(view);
  screen.Layout();
  ASSERT_TRUE(face->rectTransform()->IsOnScreen());
  EXPECT_EQ(screen.Raycast({500, 500}), face);
  // At depth 10 the view is 2 * 10 * tan(30°) = 11.55 units wide, so one unit covers about 86.6
  // pixels. The board reaches one unit from the centre, which is why 0.9 of this hits and 1.1
  // misses.
  const float halfWidth = 1000 / (2 * 10 * std::tan(glm::radians(30.0f)));  // pixels per world unit at depth 10
  EXPECT_EQ(screen.Raycast({500 + 0.9f * halfWidth, 500}), face);
  EXPECT_EQ(screen.Raycast({500 + 1.1f * halfWidth, 500}), nullptr);
  Vector2 local;
  ASSERT_TRUE(face->rectTransform()->ScreenPointToLocalPoint({500 + 0.5f * halfWidth, 500}, local));
  EXPECT_NEAR(local.x, 50, 0.1f);  // half a world unit in canvas units
  EXPECT_NEAR(local.y, 0, 0.1f);

  // Without a view set, the world's main camera is taken at each layout, and both agree on where things are.
  screen.ClearCamera();
  screen.SetScreenSize({0, 0});  // the Screen's size, which the camera projects to
  board->transform()->SetPosition({0, 0, 2});
  GameObject* eye = world.CreateGameObject("Main Camera");
  Camera* camera = eye->AddComponent<Camera>();
  eye->transform()->SetPosition({3, 1, -8});
  // Aims the camera at the board's new centre from the side, so the check doesn't depend on a
  // straight-on view.
  eye->transform()->SetRotation(math::LookRotation(Vector3(0, 0, 2) - eye->transform()->position()));
  // Projects a world point with the camera, converts the result from window to UI coordinates and
  // raycasts there. A hit inside the board's half extents of 1 x 0.5 and a miss at x = 1.1 show
  // that camera and UI use the same projection.
  auto seen = [&](Vector3 point) {
    const Vector3 p = camera->WorldToScreenPoint(point);
    return screen.Raycast(screen.FromWindow({p.x, p.y}));
  };
  EXPECT_EQ(seen({0.9f, 0.4f, 2}), face);
  EXPECT_EQ(seen({-0.9f, -0.4f, 2}), face);
  EXPECT_EQ(seen({1.1f, 0, 2}), nullptr);
  // The camera stands at z = -8 and the board at z = 2, so looking along -z puts the board behind
  // it.
  eye->transform()->SetRotation(math::LookRotation({0, 0, -1}));  // turned away
  screen.Layout();
  EXPECT_FALSE(face->rectTransform()->IsOnScreen());
}

TEST_F(UILayout, TemplatesAuthorWidgetsByFieldName) {
  const char* json = R"({"root": {"name": "Menu", "components": [
      {"type": "Canvas", "fields": {"sortingOrder": 3}},
      {"type": "CanvasScaler", "fields": {"matchWidthOrHeight": 1, "referenceResolution": [1248, 2688]}}],
    "children": [
      {"id": "check", "name": "Check", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                             "sizeDelta": [40, 40], "anchoredPosition": [10, -10]}},
        {"type": "Image", "fields": {"sprite": "Sprites/Check", "color": "#FF000080", "type": 3, "fillMethod": 4,
                                      "fillAmount": 0.25, "raycastTarget": false}}]},
      {"name": "Label", "components": [
        {"type": "Text", "fields": {"text": "Hello", "fontSize": 30, "alignment": 4, "color": [0, 0, 1, 1]}}]},
      {"name": "Switch", "components": [
        {"type": "Image"},
        {"type": "Toggle", "fields": {"isOn": false, "interactable": false, "graphic": {"ref": "check"}}}]},
      {"name": "Volume", "components": [
        {"type": "Image"},
        {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 5}}]}]}})";
  // Created before the template is parsed, so errors from parsing and from instantiating are both
  // captured.
  LogCapture log;
  auto asset = TemplateAsset::FromText(json, "Menus/Test");
  ASSERT_TRUE(asset);
  GameObject* menu = world.Instantiate(asset.get());
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->GetComponent<Canvas>()->sortingOrder, 3);
  EXPECT_EQ(menu->GetComponent<CanvasScaler>()->matchWidthOrHeight, 1);

  RectTransform* check = menu->transform()->Find("Check")->gameObject->GetComponent<RectTransform>();
  EXPECT_EQ(check->pivot, Vector2(0, 1));
  EXPECT_EQ(check->anchoredPosition(), Vector2(10, -10));
  Image* image = check->gameObject->GetComponent<Image>();
  EXPECT_EQ(image->sprite, "Sprites/Check");
  // The last pair of hex digits is alpha: 80 is 128, hence 128 / 255.
  EXPECT_EQ(image->color, Color(1, 0, 0, 128 / 255.0f));
  // Enum fields are written as numbers in the template: type 3 reads as Filled, fillMethod 4 as
  // Radial360 and alignment 4 as MiddleCenter. Reordering those enums would change what such
  // templates mean.
  EXPECT_EQ(image->type, ImageType::Filled);
  EXPECT_EQ(image->fillMethod, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
  EXPECT_FALSE(image->raycastTarget);

  Text* text = menu->transform()->Find("Label")->gameObject->GetComponent<Text>();
  ASSERT_TRUE(text->rectTransform());  // added by the graphic
  EXPECT_EQ(text->text, "Hello");
  EXPECT_EQ(text->fontSize, 30);
  EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);

  Toggle* toggle = menu->transform()->Find("Switch")->gameObject->GetComponent<Toggle>();
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(toggle->interactable());
  // The template refers to the child by its id "check", not by its name "Check", and the reference
  // resolves to the Image component on that object.
  EXPECT_EQ(toggle->graphic.Get(), image);
  Slider* slider = menu->transform()->Find("Volume")->gameObject->GetComponent<Slider>();
  EXPECT_EQ(slider->maxValue(), 10);
  EXPECT_EQ(slider->value(), 5);
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);

  screen.Layout();
  // Matching height on a 2688-high screen gives scale 1. The pivot is at (10, 2678) and the 40 x
  // 40 rect extends right and down from it.
  ExpectRect(check, {10, 2688 - 50, 50, 2678}, "check");
}

}  // namespace
}  // namespace uitest
