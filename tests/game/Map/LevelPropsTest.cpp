// Props that level data may carry: the hop-and-fly pickup, the breakable prop and the portal marker.
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "game/Map/Collectable.h"
#include "game/Map/Minable.h"
#include "game/Map/Portal.h"
#include "tests/game/LabWorld.h"

namespace {

using engine::Vector3;

// Supports tests of three props: a pickup that flies to the player, a prop that breaks into pieces
// and a portal that drops its component. Each test builds its prop in a small world, triggers it
// and steps the world so that timed or queued changes happen. This helper counts root objects by
// name and leaves out those already queued for destruction, which can still be listed until a
// later step.
int RootsNamed(engine::World& world, const std::string& name) {
  int n = 0;
  for (engine::GameObject* r : world.RootObjects())
    if (r->name == name && r->IsAlive() && !r->IsDestroyQueued()) ++n;
  return n;
}

TEST(Collectable, HopsLandsThenFliesToThePlayerAndGoes) {
  labtest::LabWorld w;
  w.player->transform->SetPosition(Vector3(4, 0, 4));
  engine::GameObject* o = w.world->CreateGameObject("Wood");
  // Tells at the end whether the object is gone, which the raw pointer cannot.
  const engine::Ref<engine::GameObject> wood(o);
  engine::GameObject* visual = w.world->CreateGameObject("Visual", o->transform());
  auto* pickup = o->AddComponent<game::Collectable>();
  pickup->visual = visual;
  pickup->yGroundDelta = 0.5f;
  w.Step();
  EXPECT_FALSE(pickup->IsAttracted());
  // With the step above this makes 27 steps, which cover 0.45 s at 1/60 s each.
  w.Step(26);  // the 0.45 s hop has landed (it ran from the first frame)
  EXPECT_NEAR(o->transform()->position().y, 0.5f, 1e-4f);
  EXPECT_NEAR(engine::math::EulerAngles(visual->transform()->rotation()).x, 0, 1e-3f) << "upright after landing";
  w.Step(20);  // at most 0.3 s of flight
  EXPECT_FALSE(wood);
}

TEST(Minable, AHitDropsSixToFourteenPiecesPlaysTheBreakEffectAndGoes) {
  labtest::LabWorld w;
  // The templates are written before they are loaded by path, and their root names are what
  // RootsNamed counts.
  w.resources.Write("Props/Wood.template.json", R"({"root": {"name": "WoodPiece"}})");
  w.resources.Write("Props/Break.template.json", R"({"root": {"name": "BreakFx"}})");
  std::set<int> counts;
  // Forty seeds give both ends of the range a chance to turn up. The set is sorted, so its first
  // and last entries are the smallest and largest counts. A change in how random numbers are drawn
  // may call for other seeds.
  for (int seed = 1; seed <= 40; ++seed) {
    engine::Random::InitState(seed);
    engine::GameObject* o = w.world->CreateGameObject("Tree");
    o->transform()->SetPosition(Vector3(1, 0, 2));
    auto* prop = o->AddComponent<game::Minable>();
    prop->woodPref = engine::Template<engine::GameObject>::FromPath("Props/Wood");
    prop->breakFxPref = engine::Template<engine::GameObject>::FromPath("Props/Break");
    prop->Hit();
    // The object still exists here, only queued for destruction, so the prop must itself ignore
    // the repeat. Otherwise there would be two break effects.
    prop->Hit();  // a second hit in the same frame breaks nothing more
    const int n = RootsNamed(*w.world, "WoodPiece");
    counts.insert(n);
    EXPECT_EQ(RootsNamed(*w.world, "BreakFx"), 1);
    EXPECT_TRUE(o->IsDestroyQueued());
    w.Step();
    // Clears the pieces and effects, or they would be added to the next seed's counts.
    for (engine::GameObject* r : w.world->RootObjects())
      if (r->name == "WoodPiece" || r->name == "BreakFx") w.world->Destroy(r);
    w.Step();
  }
  EXPECT_EQ(*counts.begin(), 6);
  EXPECT_EQ(*counts.rbegin(), 14);

  auto* bare = w.world->CreateGameObject("Bare")->AddComponent<game::Minable>();
  // With no piece template set, breaking must log one error instead of failing on the empty
  // reference.
  bare->Kill();
  EXPECT_EQ(w.logs.Count(engine::LogLevel::Error, "has no woodPref"), 1);
}

TEST(Portal, HideRemovesTheComponentAndKeepsItsObject) {
  labtest::LabWorld w;
  engine::GameObject* o = w.world->CreateGameObject("Portal");
  auto* portal = o->AddComponent<game::Portal>();
  portal->Hide();
  // The step lets the removal take effect before the component is looked up.
  w.Step();
  EXPECT_TRUE(o->IsAlive());
  EXPECT_EQ(o->GetComponent<game::Portal>(), nullptr);
}

}  // namespace
