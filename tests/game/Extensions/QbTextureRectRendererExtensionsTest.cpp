// Copies of textures and sprites, rectangle edges and renderer colours.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Scene/MeshRenderer.h"
#include "engine/Scene/RenderTexture.h"
#include "engine/Scene/Texture2D.h"
#include "engine/UI/Sprite.h"
#include "game/Extensions/QbMeshFilterExtensions.h"
#include "game/Extensions/QbRectTransformExtensions.h"
#include "game/Extensions/QbRendererExtensions.h"
#include "game/Extensions/QbSpriteExtensions.h"
#include "game/Extensions/QbTexture2DExtensions.h"
#include "support/TestKit.h"

namespace {

using engine::Color;
using engine::Texture2D;
using engine::Vector2;
using engine::Vector3;
using game::QbTexture2DExtensions;

// Checks that the copying helpers yield the right pixels, and that the edge and colour helpers
// change only what they are asked to. A texture holds its pixels twice: the program's side, read
// with GetPixels, and the device's side, read with DeviceImage. SetPixels writes the first and
// Apply carries it to the second, so the texture tests look at both to tell an edited copy from an
// uploaded one. The renderer test likewise compares a renderer's drawn material with the shared
// one behind it.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST(QbTexture2DExtensions, CopiesReadableAndUnreadableTextures) {
  Texture2D source(2, 1);
  source.SetPixels({kRed, kGreen});
  source.Apply();
  std::shared_ptr<Texture2D> copy = QbTexture2DExtensions::Duplicate(source);
  EXPECT_EQ(copy->GetPixels(), source.GetPixels());
  // Duplicate fills only the program's side, so the device image is still all zero and a caller
  // who wants to draw the copy has to Apply it first.
  EXPECT_EQ(copy->uploadCount(), 0);  // not sent to the device
  EXPECT_EQ(copy->DeviceImage().At(0, 0), glm::u8vec4(0));

  source.Apply(true);  // the program can no longer read it
  // The active render texture is global state. The copy must leave it as it found it, or later
  // drawing would go to the wrong target.
  engine::RenderTexture* before = engine::RenderTexture::active();
  std::shared_ptr<Texture2D> readable = QbTexture2DExtensions::DuplicateReadable(source);
  EXPECT_EQ(readable->GetPixels(), (std::vector<Color>{kRed, kGreen}));
  EXPECT_EQ(readable->DeviceImage().At(1, 0), glm::u8vec4(0, 255, 0, 255));  // sent to the device
  EXPECT_EQ(engine::RenderTexture::active(), before);

  engine::LogCapture logs;
  // Plain Duplicate on an unreadable source still returns a texture, not null; its pixels are
  // clear and one error is logged.
  std::shared_ptr<Texture2D> blank = QbTexture2DExtensions::Duplicate(source);
  EXPECT_EQ(blank->GetPixel(0, 0), Color::Clear());
  EXPECT_EQ(logs.Count(engine::LogLevel::Error, "is not readable"), 1);
}

TEST(QbTexture2DExtensions, ReplaceColorChangesExactMatchesInTheProgramsPixels) {
  Texture2D t(3, 1);
  t.SetPixels({kRed, kBlue, kRed});
  t.Apply();
  QbTexture2DExtensions::ReplaceColor(t, kRed, kGreen);
  EXPECT_EQ(t.GetPixels(), (std::vector<Color>{kGreen, kBlue, kGreen}));
  EXPECT_EQ(t.DeviceImage().At(0, 0), glm::u8vec4(255, 0, 0, 255));      // until Apply
  QbTexture2DExtensions::ReplaceColor(t, Color(0, 1, 0, 0.99f), kBlue);  // near is not equal
  EXPECT_EQ(t.GetPixel(0, 0), kGreen);
}

TEST(QbSpriteExtensions, DuplicateCoversTheWholeCopyWithItsPivotCentred) {
  auto texture = std::make_shared<Texture2D>(4, 2);
  texture->SetPixels(std::vector<Color>(8, kBlue));
  texture->SetPixel(0, 0, kRed);
  texture->Apply();
  // The part covers 2 by 1 pixels of a 4 by 2 texture and has a corner pivot, so a copy that
  // carried over either the rectangle or the pivot would fail below.
  auto part = engine::ui::Sprite::Create(texture, {0, 0, 2, 1}, {0, 0});
  auto copy = game::QbSpriteExtensions::Duplicate(*part);
  EXPECT_NE(copy->texture, part->texture);
  EXPECT_EQ(copy->rect.size(), Vector2(4, 2));
  EXPECT_EQ(copy->pivot, Vector2(0.5f));
  // Texture rows count from the bottom and image rows from the top: with a height of 2, texture
  // row 0 is image row 2 - 1 - 0 = 1.
  EXPECT_EQ(copy->image.At(0, 1), glm::u8vec4(255, 0, 0, 255));  // bottom left shows

  engine::ui::Sprite loaded;  // as a file loads it: a picture, no texture
  loaded.image = engine::render::Image(3, 3, {9, 9, 9, 255});
  EXPECT_EQ(game::QbSpriteExtensions::Duplicate(loaded)->image.At(2, 2), glm::u8vec4(9, 9, 9, 255));
}

TEST(QbRectTransformExtensions, EdgesAreDistancesFromTheAnchors) {
  testkit::TestWorld w;
  auto* rect = engine::ui::RectTransform::Of(w.world->CreateGameObject("Panel"));
  // With the anchors stretched and a zero sizeDelta, all four edges start on the anchors, so each
  // offset read later comes from the setters alone.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->sizeDelta = {0, 0};
  game::QbRectTransformExtensions::SetLeft(rect, 10);
  game::QbRectTransformExtensions::SetRight(rect, 20);
  game::QbRectTransformExtensions::SetTop(rect, 30);
  game::QbRectTransformExtensions::SetBottom(rect, 40);
  // Left and bottom are stored as given in offsetMin, right and top negated in offsetMax, because
  // a positive distance moves the edge inwards. Reading after all four calls also shows that no
  // setter disturbs another's edge.
  EXPECT_EQ(rect->offsetMin(), Vector2(10, 40));
  EXPECT_EQ(rect->offsetMax(), Vector2(-20, -30));
}

TEST(QbRendererExtensions, ColoursGoToTheRenderersOwnMaterial) {
  testkit::TestWorld w;
  engine::Material shared;
  shared.color = {0.5f, 0.5f, 0.5f, 1};
  auto* a = w.world->CreateGameObject("a")->AddComponent<engine::MeshRenderer>();
  auto* b = w.world->CreateGameObject("b")->AddComponent<engine::MeshRenderer>();
  // Both renderers start from one material, so a write that reached the shared one would show up
  // in b's opacity and in shared.color.
  a->SetSharedMaterial(&shared);
  b->SetSharedMaterial(&shared);
  game::QbRendererExtensions::SetOpacity(a, 0.25f);
  EXPECT_EQ(game::QbRendererExtensions::GetOpacity(a), 0.25f);
  EXPECT_EQ(a->DrawnMaterial().color, Color(0.5f, 0.5f, 0.5f, 0.25f));
  EXPECT_EQ(game::QbRendererExtensions::GetOpacity(b), 1.0f);
  EXPECT_EQ(shared.color.a, 1.0f);
  game::QbRendererExtensions::SetColor(b, kRed);
  EXPECT_EQ(b->DrawnMaterial().color, kRed);
  // A null renderer is accepted and reads as fully transparent.
  EXPECT_EQ(game::QbRendererExtensions::GetOpacity(nullptr), 0.0f);

  a->mesh = engine::render::MeshKind::Capsule;
  a->transform->SetLocalScale({2, 1, 3});
  // The size is the mesh's own extent times the scale. The capsule is 1 by 2 by 1, so a scale of
  // (2, 1, 3) gives (2, 2, 3).
  const Vector3 size = game::QbMeshFilterExtensions::GetRealSize(a);
  EXPECT_NEAR(size.x, 2, 1e-4f);
  EXPECT_NEAR(size.y, 2, 1e-4f);
  EXPECT_NEAR(size.z, 3, 1e-4f);
}

}  // namespace
