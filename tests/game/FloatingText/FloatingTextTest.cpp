// Floating labels: fading, colour, facing the camera and their own end.
#include "game/FloatingText/FloatingText.h"

#include <gtest/gtest.h>

#include "engine/Camera/Camera.h"
#include "engine/UI/TextMesh.h"
#include "support/TestKit.h"

namespace {

using engine::Vector3;

// The object is created inactive and switched on last, so the label wakes with its mesh already
// beside it, or with none when withMesh is false.
game::FloatingText* Label(testkit::TestWorld& w, bool withMesh = true, engine::Transform* parent = nullptr) {
  engine::GameObject* o = w.world->CreateGameObject("Label", parent, false);
  if (withMesh) o->AddComponent<engine::ui::TextMesh>();
  auto* label = o->AddComponent<game::FloatingText>();
  o->SetActive(true);
  return label;
}

TEST(FloatingText, FadesOverTheLastSecondAndGoesAtTheEndOfItsLife) {
  struct Case {
    bool fade;
    float life;
    int frame;     // at 60 frames per second after the first
    float alpha;   // expected then
  };
  // With fading on, alpha is the seconds left, capped at 1: a life of 3 at frame 150 has 0.5 s
  // left and gives 0.5, at frame 120 it has 1 s left and still gives 1.
  const Case cases[] = {{true, 1, 30, 0.5f}, {true, 3, 60, 1}, {true, 3, 120, 1},
                        {true, 3, 150, 0.5f}, {false, 1, 55, 1}, {true, 0.5f, 1, 0.5f - 1 / 60.0f}};
  for (const Case& c : cases) {
    testkit::TestWorld w;
    game::FloatingText* label = Label(w);
    label->FadeEnd = c.fade;
    label->LifeTime = c.life;
    label->TextColor = engine::Color(1, 0, 0, 0.2f);
    // The reference turns null once the object is destroyed; the raw label pointer must not be
    // used after that.
    const engine::Ref<engine::GameObject> object(label->gameObject);
    w.Step(c.frame + 1);
    ASSERT_TRUE(object);
    EXPECT_NEAR(label->alpha, c.alpha, 1e-3f) << c.fade << " " << c.life << " " << c.frame;
    EXPECT_EQ(label->textMesh->color, engine::Color(1, 0, 0, label->alpha)) << "the colour's own alpha is not used";
    // Both step calls add up to life * 60 + 2 frames, e.g. 31 + 31 = 62 for a life of 1 s, one
    // frame past its end.
    w.Step(static_cast<int>(c.life * 60) - c.frame + 1);
    EXPECT_FALSE(object) << c.life;
  }
}

TEST(FloatingText, SetTextWritesTheMeshAndNothingWithoutOne) {
  testkit::TestWorld w;
  game::FloatingText* label = Label(w);
  label->SetText("+10");
  EXPECT_EQ(label->textMesh->text, "+10");
  game::FloatingText* bare = Label(w, false);
  // The frame after this call also runs the label's update with a null mesh.
  bare->SetText("-5");
  w.Step();
  EXPECT_FALSE(bare->textMesh);
}

TEST(FloatingText, TurnsAwayFromTheCameraAndKeepsUnitScale) {
  testkit::TestWorld w;
  engine::GameObject* parent = w.world->CreateGameObject("Scaled");
  // The parent's 3 and the label's own 2 show that facing sets the local scale to 1 without making
  // up for the parent.
  parent->transform()->SetLocalScale(Vector3(3));
  game::FloatingText* label = Label(w, true, parent->transform());
  label->transform->SetPosition(Vector3(0, 0, 5));
  label->transform->SetLocalScale(Vector3(2));
  w.Step();
  EXPECT_EQ(label->transform->localScale(), Vector3(2)) << "no camera: no facing";
  EXPECT_EQ(label->transform->localRotation(), engine::Quaternion(1, 0, 0, 0));

  engine::GameObject* cam = w.world->CreateGameObject("Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<engine::Camera>();
  cam->transform()->SetPosition(Vector3(0, 5, 0));
  w.Step();
  EXPECT_EQ(label->transform->localScale(), Vector3(1));
  // Forward runs from the camera to the label: (0,0,5) - (0,5,0) = (0,-5,5).
  const Vector3 forward = label->transform->forward();
  EXPECT_NEAR(glm::length(forward - glm::normalize(Vector3(0, -5, 5))), 0, 1e-4f);

  // The direction now has zero length and cannot be normalised, so identity is expected instead.
  label->transform->SetPosition(cam->transform()->position());
  w.Step();
  EXPECT_NEAR(engine::math::Angle(label->transform->rotation(), engine::Quaternion(1, 0, 0, 0)), 0, 1e-3f)
      << "at the camera: no rotation";
}

}  // namespace
