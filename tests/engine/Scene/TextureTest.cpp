// Run-time textures: pixel access in texture coordinates, the device copy, render targets and sprites made
// from an area of a texture.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/Scene/Graphics.h"
#include "engine/Scene/RenderTexture.h"
#include "engine/Scene/Texture2D.h"
#include "engine/UI/Sprite.h"

namespace {

using namespace engine;

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};

// A 2 x 2 texture: red bottom left, green bottom right, blue top left, white top right.
std::shared_ptr<Texture2D> Quad() {
  auto t = std::make_shared<Texture2D>(2, 2);
  t->SetPixels({kRed, kGreen, kBlue, kWhite});
  t->Apply();
  return t;
}

TEST(Texture2D, PixelsRunFromTheBottomRowAndReachTheDeviceOnApply) {
  Texture2D t(2, 2);
  t.SetPixels({kRed, kGreen, kBlue, kWhite});
  EXPECT_EQ(t.GetPixel(0, 0), kRed);
  EXPECT_EQ(t.GetPixel(1, 0), kGreen);
  EXPECT_EQ(t.GetPixel(0, 1), kBlue);
  EXPECT_EQ(t.GetPixel(5, 0), Color::Clear());
  EXPECT_EQ(t.GetPixels(), (std::vector<Color>{kRed, kGreen, kBlue, kWhite}));
  // The device has what was last applied; its picture runs top row first.
  EXPECT_EQ(t.DeviceImage().At(0, 0), glm::u8vec4(0));
  t.Apply();
  EXPECT_EQ(t.uploadCount(), 1);
  EXPECT_EQ(t.DeviceImage().At(0, 0), glm::u8vec4(0, 0, 255, 255));  // blue: top left
  EXPECT_EQ(t.DeviceImage().At(1, 1), glm::u8vec4(0, 255, 0, 255));  // green: bottom right

  LogCapture logs;
  t.SetPixels({kRed});  // wrong length
  EXPECT_EQ(t.GetPixel(0, 0), kRed);
  EXPECT_EQ(logs.Count(LogLevel::Error, "nothing written"), 1);
  t.Apply(true);
  EXPECT_FALSE(t.isReadable());
  EXPECT_TRUE(t.GetPixels().empty());
  EXPECT_EQ(logs.Count(LogLevel::Error, "is not readable"), 1);
}

TEST(Texture2D, UnreadableTextureIsReadBackThroughATemporaryTarget) {
  render::Image picture(2, 2);
  picture.Set(0, 1, {255, 0, 0, 255});      // bottom left
  picture.Set(1, 0, {255, 255, 255, 128});  // top right
  std::shared_ptr<Texture2D> source = Texture2D::FromImage(picture, false);
  ASSERT_FALSE(source->isReadable());

  RenderTexture* previous = RenderTexture::active();
  RenderTexture* target = RenderTexture::GetTemporary(2, 2, 0, true);
  Graphics::Blit(*source, *target);
  RenderTexture::SetActive(target);
  Texture2D copy(2, 2);
  copy.ReadPixels({0, 0, 2, 2}, 0, 0);
  RenderTexture::SetActive(previous);
  RenderTexture::ReleaseTemporary(target);

  EXPECT_EQ(copy.GetPixel(0, 0), kRed);
  EXPECT_EQ(copy.GetPixel(1, 1), Color(1, 1, 1, 128 / 255.0f));
  EXPECT_EQ(copy.GetPixel(1, 0), Color::Clear());
  // A released target of the same description is handed out again, cleared.
  const int pooled = RenderTexture::TemporaryCount();
  RenderTexture* again = RenderTexture::GetTemporary(2, 2, 0, true);
  EXPECT_EQ(again, target);
  EXPECT_EQ(again->Pixels().At(0, 1), glm::u8vec4(0));
  RenderTexture::ReleaseTemporary(again);
  EXPECT_EQ(RenderTexture::TemporaryCount(), pooled);
}

TEST(Texture2D, ReadPixelsWithoutATargetOrOutsideItCopiesNothingThere) {
  LogCapture logs;
  Texture2D t(2, 2);
  ASSERT_EQ(RenderTexture::active(), nullptr);
  t.ReadPixels({0, 0, 2, 2}, 0, 0);
  EXPECT_EQ(logs.Count(LogLevel::Error, "no render target is active"), 1);

  RenderTexture target(1, 1);
  target.Pixels().Set(0, 0, {0, 255, 0, 255});
  RenderTexture::SetActive(&target);
  t.ReadPixels({0, 0, 2, 2}, 1, 1);  // one pixel of the target exists; only (1, 1) of the texture is inside
  RenderTexture::SetActive(nullptr);
  EXPECT_EQ(t.GetPixel(1, 1), kGreen);
  EXPECT_EQ(t.GetPixel(0, 0), Color::Clear());
  EXPECT_EQ(logs.Count(LogLevel::Warning, "was not read"), 1);
}

TEST(Sprite, CreatedOverAnAreaOfTheTextureCountedFromItsBottom) {
  std::shared_ptr<Texture2D> t = Quad();
  struct Case {
    ui::Rect area;
    int width, height;
    glm::u8vec4 topLeft;  // of the sprite's picture
  };
  const Case cases[] = {
      {{0, 0, 2, 2}, 2, 2, {0, 0, 255, 255}},      // whole: blue top left
      {{1, 0, 1, 1}, 1, 1, {0, 255, 0, 255}},      // bottom right pixel: green
      {{0, 1, 2, 1}, 2, 1, {0, 0, 255, 255}},      // top row
      {{1, 1, 5, 5}, 1, 1, {255, 255, 255, 255}},  // cut to the texture
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.area.x << "," << c.area.y);
    auto sprite = ui::Sprite::Create(t, c.area, {0.5f, 0.5f});
    EXPECT_EQ(sprite->texture, t);
    EXPECT_EQ(sprite->image.width, c.width);
    EXPECT_EQ(sprite->image.height, c.height);
    EXPECT_EQ(sprite->image.At(0, 0), c.topLeft);
    EXPECT_EQ(sprite->rect.size(), Vector2(c.width, c.height));
  }
}

}  // namespace
