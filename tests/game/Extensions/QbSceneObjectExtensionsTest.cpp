// Child look-ups, object creation and the recursive passes over a scene object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene/MeshRenderer.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/GraphicTween.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/Extensions/QBTransformExtensions.h"
#include "game/Extensions/QbSceneObjectExtensions.h"
#include "support/TestKit.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vector3;
using game::QbSceneObjectExtensions;

// Builds object trees in a fresh test world for the look-ups, creation helpers and recursive
// passes below.
class SceneObjectExtensions : public ::testing::Test {
 protected:
  // A null parent creates a root object.
  GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    return w.world->CreateGameObject(name, parent ? parent->transform() : nullptr);
  }
  testkit::TestWorld w;
};

// A with children B (holding D named x, then E named y) and C named x (holding F named x), then G.
TEST_F(SceneObjectExtensions, SearchesArePreOrderAndStopAtTheFirstMatch) {
  GameObject* a = Make("A");
  GameObject* b = Make("B", a);
  // Several objects share the name x, so the tag is what tells a test which of them was found.
  Make("x", b)->tag = "D";
  Make("y", b);
  GameObject* c = Make("x", a);
  c->tag = "C";
  Make("x", c)->tag = "F";
  GameObject* g = Make("Gear1", a);
  g->SetActive(false);  // inactive children are searched too

  // The search finishes B's subtree before it looks at C, so the deeper D wins over the direct
  // child C.
  EXPECT_EQ(QbSceneObjectExtensions::GetChildSceneObjectByNameRec(a, "x")->tag, "D");
  // Only direct children are compared here, so D is passed over and C is found.
  EXPECT_EQ(QbSceneObjectExtensions::GetChildSceneObjectByName(a, "x")->tag, "C");
  std::vector<std::string> tags;
  for (GameObject* o : QbSceneObjectExtensions::GetChildSceneObjectsByNameRec(a, "x")) tags.push_back(o->tag);
  EXPECT_EQ(tags, (std::vector<std::string>{"D", "C"}));  // F sits below the match C
  EXPECT_EQ(QbSceneObjectExtensions::GetChildSceneObjectByNameRec(a, "y")->name, "y");
  // Matches the beginning of the name, "Gear" against "Gear1", and finds the object although it is
  // inactive.
  EXPECT_EQ(QbSceneObjectExtensions::GetChildSceneObjectByNameStart(a, "Gear"), g);
  EXPECT_EQ(QbSceneObjectExtensions::GetChildSceneObjectByName(a, "y"), nullptr);  // not a direct child
  EXPECT_EQ(w.logs.Entries().size(), 0u);                                          // silent without the assertion
}

TEST_F(SceneObjectExtensions, MissingPartsLogTheAssertionLineOnlyWhenAsked) {
  GameObject* lever = Make("Lever");
  // Gives the look-ups one name that exists, to show that a hit logs nothing even with the
  // assertion on.
  Make("0", lever);
  EXPECT_EQ(QbSceneObjectExtensions::GetChildSceneObjectByName(lever, "3", true), nullptr);
  EXPECT_EQ(QbSceneObjectExtensions::GetChildSceneObjectByNameRec(lever, "3", true), nullptr);
  EXPECT_TRUE(QbSceneObjectExtensions::GetChildSceneObjectsByNameRec(lever, "3", true).empty());
  EXPECT_EQ(QbSceneObjectExtensions::GetChildSceneObjectByNameStart(lever, "3", true), nullptr);
  // One line from each of the four look-ups above, in the same wording.
  EXPECT_EQ(w.logs.Count(LogLevel::Error, "Lever do not have object 3"), 4);
  ASSERT_NE(QbSceneObjectExtensions::GetChildSceneObjectByName(lever, "0", true), nullptr);
  EXPECT_EQ(w.logs.Entries().size(), 4u);

  EXPECT_EQ(QbSceneObjectExtensions::GetComponentAssert<engine::ui::Image>(lever), nullptr);
  EXPECT_EQ(QbSceneObjectExtensions::GetComponentInChildrenAssert<engine::ui::Text>(lever), nullptr);
  // For components the line names the full type, namespace included.
  EXPECT_EQ(w.logs.Count(LogLevel::Error, "Lever do not have object engine::ui::Image"), 1);
  EXPECT_EQ(w.logs.Count(LogLevel::Error, "Lever do not have object engine::ui::Text"), 1);
}

TEST_F(SceneObjectExtensions, NewObjectsKeepTheirWorldPlacementOrSitOnTheirRect) {
  GameObject* parent = Make("Parent");
  parent->transform()->SetPosition({5, 0, 0});
  // The scale of 2 makes a mix-up of local and world placement visible.
  parent->transform()->SetLocalScale(Vector3(2));
  GameObject* trash = QbSceneObjectExtensions::AddSceneObject(parent, "Trash");
  EXPECT_EQ(trash->ParentObject(), parent);
  EXPECT_EQ(trash->transform()->position(), Vector3(0));
  // Staying at world 0 under a parent at 5 with scale 2 needs a local x of (0 - 5) / 2 = -2.5.
  EXPECT_EQ(trash->transform()->localPosition(), Vector3(-2.5f, 0, 0));

  auto* image = QbSceneObjectExtensions::AddSceneObject<engine::ui::Image>(parent);
  // Without a given name the object is called after its component type, here without the
  // namespace.
  EXPECT_EQ(image->gameObject->name, "Image");
  auto* text = QbSceneObjectExtensions::AddSceneObjectRT<engine::ui::Text>(parent, "Label", 300, 40);
  EXPECT_EQ(text->gameObject->name, "Label");
  // The rect variant does the opposite of the plain one: it sits on its parent with local position
  // 0 and scale 1, and takes the given size.
  EXPECT_EQ(text->transform->localPosition(), Vector3(0));
  EXPECT_EQ(text->transform->localScale(), Vector3(1));
  EXPECT_EQ(text->rectTransform()->sizeDelta, engine::Vector2(300, 40));

  trash->transform()->SetLocalEulerAngles({0, 90, 0});
  // The reset returns the transform it was given, so calls can be chained. It moves the object to
  // the world origin, whatever the parent's position.
  EXPECT_EQ(game::QBTransformExtensions::ResetWorldTransform(trash->transform())->position(), Vector3(0));
  EXPECT_EQ(trash->transform()->localScale(), Vector3(1));
  game::QBTransformExtensions::ResetLocalTransform(trash->transform());
  // After a local reset the object lies on its parent, so its world position is the parent's.
  EXPECT_EQ(trash->transform()->position(), Vector3(5, 0, 0));
}

TEST_F(SceneObjectExtensions, LayersGoDownTheWholeTreeMaterialsToActiveRenderersOnly) {
  GameObject* root = Make("Root");
  auto* own = root->AddComponent<engine::MeshRenderer>();
  GameObject* child = Make("Child", root);
  auto* active = child->AddComponent<engine::MeshRenderer>();
  GameObject* hidden = Make("Hidden", root);
  auto* inactive = hidden->AddComponent<engine::MeshRenderer>();
  // Deactivated before both passes: the layer still has to reach it, the material must not.
  hidden->SetActive(false);
  QbSceneObjectExtensions::SetLayerRec(root, 5);
  EXPECT_EQ(root->layer, 5);
  EXPECT_EQ(child->layer, 5);
  EXPECT_EQ(hidden->layer, 5);

  engine::Material ghost;
  ghost.color = {1, 1, 1, 0.3f};
  QbSceneObjectExtensions::ChangeAllMaterial(root, &ghost);
  // Compared by address: the renderers share this very material instead of a copy. The root's own
  // renderer is included, not just those of its children.
  EXPECT_EQ(own->sharedMaterial(), &ghost);
  EXPECT_EQ(active->sharedMaterial(), &ghost);
  EXPECT_NE(inactive->sharedMaterial(), &ghost);
}

// Each graphic is faded once over the whole time, after its running tweens jumped to their end.
TEST_F(SceneObjectExtensions, FadeAllFadesEveryActiveGraphicOnce) {
  GameObject* panel = Make("Panel");
  auto* ownImage = panel->AddComponent<engine::ui::Image>();
  // Two graphics on one object, so a pass that took only the first per object would leave the text
  // unfaded.
  auto* ownText = panel->AddComponent<engine::ui::Text>();
  GameObject* child = Make("Icon", panel);
  auto* childImage = child->AddComponent<engine::ui::Image>();
  // A start of 0.2 differs from both the running tween's target and the new one, so the jump to
  // 0.8 can be seen.
  childImage->color.a = 0.2f;
  GameObject* hidden = Make("Hidden", panel);
  auto* hiddenText = hidden->AddComponent<engine::ui::Text>();
  hidden->SetActive(false);

  engine::ui::GraphicTween::Fade(childImage, 0.8f, 10);  // running: completed to 0.8 before the new fade
  // One frame of a ten-second fade leaves the alpha far from 0.8.
  w.Step(1);
  QbSceneObjectExtensions::FadeAll(panel, 0.0f, 1.0f);
  // No step has run since FadeAll, so the jump to 0.8 happened inside the call.
  EXPECT_EQ(childImage->color.a, 0.8f);
  w.Step(30);  // half a second
  for (const engine::ui::Graphic* g :
       {static_cast<engine::ui::Graphic*>(ownImage), static_cast<engine::ui::Graphic*>(ownText)}) {
    // The wide bounds hold for different easing curves but fail if the fade has already ended or
    // has not begun.
    EXPECT_GT(g->color.a, 0.05f);
    EXPECT_LT(g->color.a, 0.95f);
  }
  // 61 frames in total, one more than the second needs, so rounding of the frame time cannot leave
  // the fade unfinished.
  w.Step(31);
  EXPECT_EQ(ownImage->color.a, 0);
  EXPECT_EQ(ownText->color.a, 0);
  EXPECT_EQ(childImage->color.a, 0);
  // The inactive child is skipped and keeps its full alpha.
  EXPECT_EQ(hiddenText->color.a, 1);
}

}  // namespace
