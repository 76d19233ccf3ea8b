// Skinned renderers: material slots drawn by the pieces bound to them, per-renderer copies, replacing slots.
#include <gtest/gtest.h>

#include <memory>

#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "engine/Scene/Material.h"
#include "engine/Scene/MeshRenderer.h"
#include "engine/Scene/SceneRenderer.h"
#include "engine/Scene/SkinnedMeshRenderer.h"
#include "engine/TemplateAsset.h"
#include "engine/World.h"

using namespace engine;

namespace {

// A model whose renderer has two slots (the shipped floor and wall materials); its pieces draw slot 0, slot
// 1, a slot it does not have and their own colour; a part hangs with a renderer of its own.
constexpr const char* kModel = R"({"root": {"name": "Fighter", "children": [{"name": "Visual", "id": "visual",
  "components": [{"type": "SkinnedMeshRenderer", "id": "skin", "fields": {"materials": ["Materials/LabFloor", "Materials/LabWall"]}}],
  "children": [
    {"name": "Torso", "components": [{"type": "MeshRenderer", "fields": {"slot": 0, "color": "#FF0000"}}]},
    {"name": "Eye", "components": [{"type": "MeshRenderer", "fields": {"slot": 1}}]},
    {"name": "Hat", "components": [{"type": "MeshRenderer", "fields": {"slot": 7, "color": "#00FF00"}}]},
    {"name": "Prop", "components": [{"type": "MeshRenderer", "fields": {"color": "#0000FF"}}]},
    {"name": "Bone", "children": [{"name": "Part", "components": [
      {"type": "SkinnedMeshRenderer", "fields": {"materials": ["Materials/LabWall"]}},
      {"type": "MeshRenderer", "fields": {"slot": 0, "color": "#FFFF00"}}]}]}]}]}})";

class SkinnedMeshRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::SetCurrent(&world);
    model = TemplateAsset::FromText(kModel, "Test/Fighter");
    ASSERT_TRUE(model);
    floor = Resources::Load<Material>("Materials/LabFloor");
    wall = Resources::Load<Material>("Materials/LabWall");
    ASSERT_TRUE(floor && wall);
  }
  void TearDown() override { World::SetCurrent(nullptr); }

  GameObject* Spawn() { return world.Instantiate(model.get()); }
  static SkinnedMeshRenderer* Skin(GameObject* fighter) {
    return fighter->transform()->Find("Visual")->gameObject->GetComponent<SkinnedMeshRenderer>();
  }
  static Color Drawn(GameObject* fighter, const char* piece) {
    return fighter->transform()->Find(piece)->gameObject->GetComponent<MeshRenderer>()->DrawnMaterial().color;
  }

  World world;
  std::unique_ptr<TemplateAsset> model;
  Material* floor = nullptr;
  Material* wall = nullptr;
};

TEST_F(SkinnedMeshRendererTest, PiecesDrawTheirSlotAndOthersKeepTheirOwnMaterial) {
  GameObject* fighter = Spawn();
  EXPECT_EQ(Skin(fighter)->SlotCount(), 2);
  EXPECT_EQ(Drawn(fighter, "Visual/Torso"), floor->color);
  EXPECT_EQ(Drawn(fighter, "Visual/Eye"), wall->color);
  EXPECT_EQ(Drawn(fighter, "Visual/Hat"), Color(0, 1, 0));   // no slot 7: its own
  EXPECT_EQ(Drawn(fighter, "Visual/Prop"), Color(0, 0, 1));  // bound to none
  EXPECT_EQ(Drawn(fighter, "Visual/Bone/Part"), wall->color);  // its own renderer, not the model's

  // The scene renderer draws what the pieces say.
  std::vector<render::DrawItem> items;
  SceneRenderer::Of(world)->BuildDrawList(items);
  ASSERT_EQ(items.size(), 5u);
  int floorColoured = 0;
  for (const auto& item : items) floorColoured += item.color == floor->color.ToVec4();
  EXPECT_EQ(floorColoured, 1);

  // A piece bound to a slot with no renderer above it draws its own material, and says so once.
  LogCapture log;
  GameObject* stray = world.CreateGameObject("Stray");
  auto* r = stray->AddComponent<MeshRenderer>();
  r->slot = 0;
  r->material()->color = Color(0.5f, 0.5f, 0.5f);
  EXPECT_EQ(r->DrawnMaterial().color, Color(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(r->DrawnMaterial().color, Color(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(log.Count(LogLevel::Warning, "'Stray' draws slot 0"), 1);
  // Given a renderer later, it finds it.
  stray->AddComponent<SkinnedMeshRenderer>()->SetMaterials({wall});
  EXPECT_EQ(r->DrawnMaterial().color, wall->color);
}

TEST_F(SkinnedMeshRendererTest, FirstSlotReplacedOnOneFighterLeavesTheOthersAndTheSharedMaterials) {
  GameObject* a = Spawn();
  GameObject* b = Spawn();
  Material frozen;
  frozen.color = Color(0.6f, 0.9f, 1.0f);
  const Color floorColour = floor->color, wallColour = wall->color;

  // The frozen skin: a copy of the array with its first slot replaced.
  std::vector<Material*> slots = Skin(a)->materials();
  slots[0] = &frozen;
  Skin(a)->SetMaterials(slots);
  EXPECT_EQ(Drawn(a, "Visual/Torso"), frozen.color);
  EXPECT_EQ(Drawn(a, "Visual/Eye"), wallColour);
  EXPECT_FALSE(Skin(a)->HasOwnMaterial(0));
  EXPECT_TRUE(Skin(a)->HasOwnMaterial(1));  // the copy handed back stays this renderer's
  EXPECT_EQ(Skin(a)->sharedMaterials(), (std::vector<Material*>{&frozen, wall}));

  // A tint goes to the fighter's own copy: not the frozen material, not the other fighter.
  Material* own = Skin(a)->material();
  EXPECT_NE(own, &frozen);
  EXPECT_EQ(own, Skin(a)->material());
  own->color = Color(1, 0, 0);
  EXPECT_EQ(Drawn(a, "Visual/Torso"), Color(1, 0, 0));
  EXPECT_EQ(frozen.color, Color(0.6f, 0.9f, 1.0f));
  Skin(a)->materials()[1]->color = Color(0, 0, 0);
  EXPECT_EQ(Drawn(b, "Visual/Torso"), floorColour);
  EXPECT_EQ(Drawn(b, "Visual/Eye"), wallColour);
  EXPECT_EQ(floor->color, floorColour);
  EXPECT_EQ(wall->color, wallColour);

  // Thawed: the normal skin back in the first slot; the second keeps its tint.
  slots = Skin(a)->materials();
  slots[0] = floor;
  Skin(a)->SetMaterials(slots);
  EXPECT_EQ(Drawn(a, "Visual/Torso"), floorColour);
  EXPECT_EQ(Drawn(a, "Visual/Eye"), Color(0, 0, 0));

  // One own copy handed back in two slots: each slot keeps a material of its own.
  slots = Skin(a)->materials();
  slots[1] = slots[0];
  Skin(a)->SetMaterials(slots);
  slots = Skin(a)->materials();
  slots[0] = floor;
  Skin(a)->SetMaterials(slots);
  EXPECT_EQ(Drawn(a, "Visual/Eye"), floorColour);

  // An empty array leaves the pieces their own materials; no renderer slot means no material.
  Skin(a)->SetMaterials({});
  EXPECT_EQ(Skin(a)->material(), nullptr);
  EXPECT_EQ(Drawn(a, "Visual/Torso"), Color(1, 0, 0));  // the piece's own "#FF0000"
}

// Materials a template names but that do not load read as empty slots; two of them are not one own copy
// handed back twice.
TEST_F(SkinnedMeshRendererTest, EmptySlotsStayEmpty) {
  LogCapture log;
  auto broken = TemplateAsset::FromText(R"({"root": {"name": "Broken", "components": [{"type": "SkinnedMeshRenderer",
    "fields": {"materials": ["Materials/Missing", "Materials/AlsoMissing", "Materials/LabWall"]}}]}})", "Test/Broken");
  ASSERT_TRUE(broken);
  GameObject* o = world.Instantiate(broken.get());
  ASSERT_NE(o, nullptr);
  auto* skin = o->GetComponent<SkinnedMeshRenderer>();
  ASSERT_EQ(skin->SlotCount(), 3);
  EXPECT_EQ(skin->DrawnMaterial(0), nullptr);
  EXPECT_EQ(skin->DrawnMaterial(1), nullptr);
  EXPECT_FALSE(skin->HasOwnMaterial(1));
  EXPECT_EQ(skin->DrawnMaterial(2), wall);
}

}  // namespace
