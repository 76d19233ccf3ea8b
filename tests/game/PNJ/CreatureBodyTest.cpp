// The shipped creatures are solid: two born at one spot are pushed apart, and the scientist walking into one
// at full speed stops against it without shoving it away.
#include <gtest/gtest.h>

#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/TemplateAsset.h"
#include "game/PNJ/Creature.h"
#include "game/Player/CharacterControl.h"
#include "support/TestKit.h"

namespace {

using engine::Vector3;

// Each case keeps its pair in the world while the later ones run, so position and timing matter as
// much as the checks themselves.
TEST(ShippedCreatures, KeepApartAndStopTheScientistWithoutBeingShoved) {
  testkit::TestWorld w;
  w.resources.LinkShippedExcept({});
  engine::GameObject* floor = w.world->CreateGameObject("Floor");
  auto* slab = floor->AddComponent<engine::BoxCollider>();
  slab->size = Vector3(40, 1, 40);
  // The slab is 1 thick and its centre lies 0.5 below the origin, so its top is at y = 0, the
  // height the standing check expects.
  slab->center = Vector3(0, -0.5f, 0);
  struct Case {
    const char* creature;
  };
  const Case cases[] = {{"Creatures/ForceHuman"}, {"Creatures/SpeedDino"}, {"Creatures/LifeMonster"}};
  // The pairs are born at x = -12, 0 and 12, which all lie on the 40-wide slab, 12 units from the
  // neighbouring pair.
  float x = -12;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.creature);
    const Vector3 at(x, 0, 0);
    x += 12;
    const engine::Quaternion none(1, 0, 0, 0);
    engine::GameObject* first = w.world->Instantiate(engine::TemplateAsset::Load(c.creature), &at, &none);
    engine::GameObject* second = w.world->Instantiate(engine::TemplateAsset::Load(c.creature), &at, &none);
    ASSERT_TRUE(first && second);
    auto* capsule = first->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    w.Step(60);
    const Vector3 a = first->transform()->position(), b = second->transform()->position();
    // Multiplying by (1, 0, 1) drops the height. Two upright capsules side by side touch at two
    // radii, and 0.05 allows for a slight overlap.
    EXPECT_GE(glm::distance(a * Vector3(1, 0, 1), b * Vector3(1, 0, 1)), 2 * capsule->radius - 0.05f) << "born apart";
    EXPECT_NEAR(a.y, 0, 0.05f) << "standing on the floor";

    // The scientist runs at the first creature from 4 m for two seconds.
    const Vector3 start = a + Vector3(0, 0, -4);
    engine::GameObject* scientist = w.world->Instantiate(engine::TemplateAsset::Load("Characters/Scientist"), &start, &none);
    ASSERT_NE(scientist, nullptr);
    auto* control = scientist->GetComponent<game::CharacterControl>();
    // Taken after the pair has separated, so the push apart is not counted as a shove by the
    // scientist.
    const Vector3 before = first->transform()->position();
    for (int i = 0; i < 120; ++i) {
      control->Move(0, {0, 1});
      w.Step();
    }
    const Vector3 stopped = scientist->transform()->position();
    EXPECT_LT(stopped.z, before.z - capsule->radius) << "he does not walk through";
    EXPECT_LT(glm::distance(first->transform()->position(), before), 0.3f) << "nor shove it away";
    // Destroy queues the removal and the step carries it out, before the next pair is born.
    w.world->Destroy(scientist);
    w.Step();
  }
}

}  // namespace
