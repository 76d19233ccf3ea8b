// Alpha tweens of UI graphics, found and completed by their graphic.
#include "engine/LogCapture.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/GraphicTween.h"
#include "engine/UI/Text.h"
#include "tests/engine/UI/UITestFixture.h"

namespace uitest {
namespace {

using GraphicTweens = UITest;

TEST_F(GraphicTweens, FadeMovesOnlyTheAlphaOfImagesAndTexts) {
  Image* image = Picture("image");
  image->color = {0.2f, 0.4f, 0.6f, 1};
  Text* text = Rect("label")->gameObject->AddComponent<Text>();
  text->color = {1, 0, 0, 0};
  GraphicTween::Fade(image, 0, 1).SetEase(Ease::Linear);
  GraphicTween::Fade(text, 1, 1).SetEase(Ease::Linear);
  for (int i = 0; i < 30; ++i) world.Step(kFrame);  // half way
  EXPECT_NEAR(image->color.a, 0.5f, 0.02f);
  EXPECT_NEAR(text->color.a, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(image->color.g, 0.4f);
  EXPECT_EQ(text->color.r, 1);
  // Completing by the graphic jumps its own tweens to their end, not the other's.
  EXPECT_EQ(Tween::Complete(image), 1);
  EXPECT_EQ(image->color.a, 0);
  EXPECT_NEAR(text->color.a, 0.5f, 0.02f);
  EXPECT_FALSE(Tween::IsTweening(image));
}

TEST_F(GraphicTweens, FadeDiesWithItsGraphic) {
  Image* image = Picture("image");
  Tween fade = GraphicTween::Fade(image, 0, 1);
  world.Step(kFrame);
  DestroyImmediate(image->gameObject);
  world.Step(kFrame);
  EXPECT_FALSE(fade.IsActive());
  LogCapture logs;
  EXPECT_FALSE(GraphicTween::Fade(nullptr, 0, 1).IsActive());
  EXPECT_EQ(logs.Count(LogLevel::Error, "no graphic"), 1);
}

}  // namespace
}  // namespace uitest
