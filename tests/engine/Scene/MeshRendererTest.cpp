// Mesh renderers: shared and per-renderer materials, template fields, what the scene renderer draws.
#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "engine/Rope/Rope.h"
#include "engine/Scene/Material.h"
#include "engine/Scene/MeshRenderer.h"
#include "engine/Scene/SceneRenderer.h"
#include "engine/TemplateAsset.h"
#include "engine/World.h"

using namespace engine;

namespace {

class MeshRendererTest : public ::testing::Test {
 protected:
  void SetUp() override { World::SetCurrent(&world); }
  void TearDown() override { World::SetCurrent(nullptr); }
  World world;
};

TEST_F(MeshRendererTest, OwnMaterialCopiesLeaveTheSharedOneAlone) {
  Material shared;
  shared.color = Color(0.2f, 0.4f, 0.6f);
  auto* first = world.CreateGameObject("A")->AddComponent<MeshRenderer>();
  auto* second = world.CreateGameObject("B")->AddComponent<MeshRenderer>();
  first->SetSharedMaterial(&shared);
  second->SetSharedMaterial(&shared);

  Material* own = first->material();
  EXPECT_NE(own, &shared);
  EXPECT_EQ(own, first->material());  // copied once
  EXPECT_EQ(own->color, shared.color);
  own->color = Color(1, 0, 0);
  EXPECT_EQ(shared.color, Color(0.2f, 0.4f, 0.6f));
  EXPECT_EQ(first->sharedMaterial(), &shared);
  EXPECT_EQ(first->DrawnMaterial().color, Color(1, 0, 0));
  EXPECT_EQ(second->DrawnMaterial().color, shared.color);
  EXPECT_NE(second->material(), own);

  // A new shared material replaces the copy.
  first->SetSharedMaterial(nullptr);
  EXPECT_FALSE(first->HasOwnMaterial());
  EXPECT_EQ(first->DrawnMaterial().color, Color::White());
}

TEST_F(MeshRendererTest, TemplateFieldsAndDrawListInTheRenderersConvention) {
  auto asset = TemplateAsset::FromText(R"({"root": {"name": "Room", "children": [
      {"name": "Floor", "scale": [2, 1, 3], "components": [{"type": "MeshRenderer",
        "fields": {"mesh": "Plane", "material": "Materials/LabFloor"}}]},
      {"name": "Box", "position": [1, 2, 3], "rotation": [0, 30, 0], "components": [{"type": "MeshRenderer",
        "fields": {"mesh": "Sphere", "color": "#FF000080", "transparent": true}}]},
      {"name": "Odd", "active": false, "components": [{"type": "MeshRenderer", "fields": {"mesh": "Teapot"}}]}]}})",
                                       "Test/Room");
  ASSERT_TRUE(asset);
  LogCapture log;
  GameObject* room = world.Instantiate(asset.get());
  ASSERT_TRUE(room);
  EXPECT_EQ(log.Count(LogLevel::Error, "unknown mesh 'Teapot'"), 1);

  SceneRenderer* scene = world.GetSystem<SceneRenderer>();
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->RendererCount(), 2u);  // the inactive one is not drawn
  std::vector<render::DrawItem> items;
  scene->BuildDrawList(items);
  ASSERT_EQ(items.size(), 2u);

  const Material* floor = Resources::Load<Material>("Materials/LabFloor");
  ASSERT_TRUE(floor);
  EXPECT_EQ(items[0].mesh, render::MeshKind::Plane);
  EXPECT_EQ(items[0].color, floor->color.ToVec4());
  EXPECT_FALSE(items[0].transparent);

  const render::DrawItem& box = items[1];
  EXPECT_EQ(box.mesh, render::MeshKind::Sphere);
  EXPECT_TRUE(box.transparent);
  EXPECT_FLOAT_EQ(box.color.a, 128.0f / 255.0f);
  // Mirrored in Z: position (1, 2, -3); a mirrored rotation keeps a positive determinant (no winding flip).
  EXPECT_EQ(glm::vec3(box.model[3]), glm::vec3(1, 2, -3));
  EXPECT_GT(glm::determinant(glm::mat3(box.model)), 0.0f);
  // The mesh is mirrored too: its -Z is the object's forward, which lands on the mirrored world forward.
  const glm::vec3 forward = room->transform()->Find("Box")->forward();
  EXPECT_NEAR(glm::distance(glm::vec3(box.model * glm::vec4(0, 0, -1, 0)), glm::vec3(forward.x, forward.y, -forward.z)),
              0.0f, 1e-5f);

  room->transform()->Find("Box")->gameObject->SetActive(false);
  EXPECT_EQ(scene->RendererCount(), 1u);
}

}  // namespace

namespace {

// A straight rope of 4 segments from (0,0,0) to (4,0,0): one cylinder per segment in the rope's colour and,
// while the liquid flows, a lighter bulge every flowSpacing from the flow offset on.
TEST(RopeDrawing, TubeOfCylindersWithBulgesWhileFlowing) {
  World world;
  World::SetCurrent(&world);
  Transform* start = world.CreateGameObject("Start")->transform();
  Transform* end = world.CreateGameObject("End")->transform();
  end->SetPosition(Vector3(4, 0, 0));
  Rope* rope = world.CreateGameObject("Hose")->AddComponent<Rope>();
  rope->startAnchor = start;
  rope->endAnchor = end;
  rope->restLength = 2;  // shorter than the span: taut and straight
  rope->segmentCount = 4;
  rope->radius = 0.1f;
  rope->color = Color(0, 0, 1);
  rope->flowSpacing = 1.5f;
  world.Step(0.05f);
  ASSERT_EQ(rope->Points().size(), 5u);

  std::vector<render::DrawItem> items;
  SceneRenderer::Of(world)->BuildDrawList(items);
  ASSERT_EQ(items.size(), 4u);  // still: no bulges
  for (const auto& item : items) {
    EXPECT_EQ(item.mesh, render::MeshKind::Cylinder);
    EXPECT_EQ(item.color, glm::vec4(0, 0, 1, 1));
  }
  // The first segment's cylinder: centre (0.5, 0, 0), its 2-unit height scaled to the segment's length 1.
  const glm::vec4 centre = items[0].model * glm::vec4(0, 0, 0, 1);
  EXPECT_NEAR(centre.x, 0.5f, 1e-3f);
  EXPECT_NEAR(glm::length(glm::vec3(items[0].model[1])), 0.5f, 1e-3f);
  EXPECT_NEAR(glm::length(glm::vec3(items[0].model[0])), 0.2f, 1e-3f);

  rope->flowSpeed = 5;
  world.Step(0.05f);  // offset 0.25: bulges at 0.25, 1.75, 3.25
  SceneRenderer::Of(world)->BuildDrawList(items);
  int bulges = 0;
  for (const auto& item : items) bulges += item.mesh == render::MeshKind::Sphere;
  EXPECT_EQ(bulges, 3);

  rope->gameObject->SetActive(false);
  SceneRenderer::Of(world)->BuildDrawList(items);
  EXPECT_TRUE(items.empty());
  World::SetCurrent(nullptr);
}

}  // namespace
