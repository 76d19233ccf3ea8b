/*
 * Checks colour gradients by themselves, then particle emitters run frame by frame in a small
 * world. Emitters wraps a JSON field list in a template, instantiates it and hands back the
 * ParticleSystem, so the tests set up their systems through the same fields a template uses. They
 * then step the world and compare counts, colours and positions with values worked out by hand.
 * Frames last 1/60 s, so a number of steps divided by 60 gives the seconds passed.
 */
#include "engine/Particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Particles/Gradient.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/TestKit.h"

namespace {

using engine::Color;
using engine::Gradient;
using engine::GradientMode;
using engine::ParticleSystem;
using engine::Vector3;

void ExpectColorNear(const Color& actual, const Color& expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

TEST(Gradient, EvaluatesKeysPerChannel) {
  // Colour and alpha have separate key lists with their own times. At t = 0.5 the colour is (0.5 -
  // 0.25) / (0.75 - 0.25), half way from red to blue, while alpha falls from 1 at t = 0 to 0 at t
  // = 1 and is 0.5.
  const Gradient redToBlue({{0.75f, {0, 0, 1}}, {0.25f, {1, 0, 0}}}, {{0, 1}, {1, 0}});  // keys given unsorted
  // At t = 0.5 the colour takes the key at 0.75, blue, and alpha its key at 0.5, which is 0.2.
  const Gradient stepped({{0.25f, {1, 0, 0}}, {0.75f, {0, 0, 1}}}, {{0.5f, 0.2f}, {1, 0.8f}}, GradientMode::Fixed);
  const Gradient empty({}, {});
  struct Case {
    const Gradient* gradient;
    float t;
    Color expected;
    const char* what;
  };
  const Gradient white;
  const Case cases[] = {
      {&white, 0.3f, {1, 1, 1, 1}, "default gradient is white and opaque"},
      {&empty, 0.5f, {1, 1, 1, 1}, "no keys: white and opaque"},
      {&redToBlue, 0.0f, {1, 0, 0, 1}, "before the first colour key: its colour"},
      {&redToBlue, 0.5f, {0.5f, 0, 0.5f, 0.5f}, "halfway: linear blend of colour and of alpha"},
      {&redToBlue, 1.0f, {0, 0, 1, 0}, "after the last key: its colour"},
      {&redToBlue, 7.0f, {0, 0, 1, 0}, "t is clamped to 1"},
      {&redToBlue, -1.0f, {1, 0, 0, 1}, "t is clamped to 0"},
      {&stepped, 0.5f, {0, 0, 1, 0.2f}, "fixed: the first key at or after t"},
      {&stepped, 0.25f, {1, 0, 0, 0.2f}, "fixed: a key's own time takes that key"},
  };
  for (const Case& c : cases) ExpectColorNear(c.gradient->Evaluate(c.t), c.expected, c.what);
  EXPECT_EQ(redToBlue.colorKeys().front().time, 0.25f);
}

// A world with one emitter built from a template whose ParticleSystem has the given fields.
class Emitters {
 public:
  // Returns null when nothing was instantiated. The asset is stored in templates because
  // Instantiate gets only a raw pointer; the unique_ptr keeps its address fixed when a later Make
  // grows the list.
  ParticleSystem* Make(const std::string& fields, const Vector3& position = Vector3(0)) {
    const std::string text =
        R"({"root": {"name": "Fx", "components": [{"type": "ParticleSystem", "fields": )" + fields + "}]}}";
    templates.push_back(engine::TemplateAsset::FromText(text, "Test/Fx"));
    const engine::Quaternion identity(1, 0, 0, 0);
    engine::GameObject* go = world.world->Instantiate(templates.back().get(), &position, &identity);
    return go ? go->GetComponent<ParticleSystem>() : nullptr;
  }
  void Step(int frames = 1) { world.Step(frames); }

  testkit::TestWorld world;

 private:
  std::vector<std::unique_ptr<engine::TemplateAsset>> templates;
};

// Equal pairs pin the lifetime at 1 s and the size at 0.5, so the counts can be exact. The bursts
// add up to 30 + 2 x 5 = 40, at 0, 0.205 and 0.305 s, inside the 0.5 s cycle. The late ones avoid
// the frame edges at 12/60 = 0.2 and 18/60 = 0.3, where rounding could move them to a neighbouring
// frame.
constexpr const char* kOneShotBursts = R"({"looping": false, "duration": 0.5, "rateOverTime": 0,
    "startLifetime": [1, 1], "startSpeed": [2, 3], "startSize": [0.5, 0.5],
    "bursts": [{"time": 0, "count": 30}, {"time": 0.205, "count": 5, "cycles": 2, "interval": 0.1}]})";

TEST(ParticleSystem, BurstsEmitTheirCountsAndParticlesDieAfterTheirLifetime) {
  Emitters fx;
  ParticleSystem* ps = fx.Make(kOneShotBursts);
  ASSERT_NE(ps, nullptr);
  EXPECT_TRUE(ps->isPlaying());  // playOnAwake, inside the instantiation
  EXPECT_EQ(ps->particleCount(), 0);

  fx.Step();  // frame 1: cycle time [0, 1/60)
  EXPECT_EQ(ps->particleCount(), 30);
  for (const engine::Particle& p : ps->Particles()) EXPECT_FLOAT_EQ(p.size, 0.5f);
  fx.Step(12);  // frame 13 covers 0.205
  EXPECT_EQ(ps->particleCount(), 35);
  fx.Step(6);  // frame 19 covers 0.305
  EXPECT_EQ(ps->particleCount(), 40);
  fx.Step(40);  // 0.98 s: the first burst is 0.97 s old
  EXPECT_EQ(ps->particleCount(), 40);
  EXPECT_FALSE(ps->isEmitting());  // the 0.5 s cycle is over
  EXPECT_TRUE(ps->isPlaying());    // while particles live
  // Frame 64 ends at about 1.07 s, past the first burst's life, which leaves the ten later
  // particles. Thirty more frames reach 1.57 s, after the last of them has died at about 1.31 s.
  fx.Step(5);
  EXPECT_EQ(ps->particleCount(), 10);
  fx.Step(30);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());

  // The pool holds maxParticles; a burst beyond it is cut.
  ParticleSystem* small = fx.Make(R"({"maxParticles": 20, "rateOverTime": 0, "bursts": [{"time": 0, "count": 30}]})");
  fx.Step();
  EXPECT_EQ(small->particleCount(), 20);
  EXPECT_EQ(small->Particles().size(), 20u);
}

TEST(ParticleSystem, RateOverTimeEmitsPerSecondAndLoops) {
  Emitters fx;
  // The 10 s lifetime outlasts the run, so the count is everything emitted: 20 a second for 1.5 s
  // gives 30, with one either way allowed.
  ParticleSystem* ps = fx.Make(R"({"duration": 0.5, "rateOverTime": 20, "startLifetime": [10, 10]})");
  fx.Step(90);  // 1.5 s: three cycles
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_LT(ps->time(), 0.5f);
}

TEST(ParticleSystem, StartColorAndColorOverLifetimeAreReadAndWritten) {
  Emitters fx;
  ParticleSystem* ps = fx.Make(R"({"rateOverTime": 0, "startLifetime": [1, 1], "startColor": "#FF000080",
      "bursts": [{"time": 0, "count": 1}],
      "colorOverLifetime": {"colorKeys": [{"t": 0, "c": [1, 1, 1]}, {"t": 1, "c": [0, 0, 1]}],
                            "alphaKeys": [{"t": 0, "a": 1}, {"t": 1, "a": 0}]}})");
  ExpectColorNear(ps->startColor, {1, 0, 0, 128 / 255.0f}, "start colour from the template");
  ASSERT_EQ(ps->colorOverLifetime.colorKeys().size(), 2u);
  ExpectColorNear(ps->colorOverLifetime.colorKeys()[1].color, {0, 0, 1, 1}, "gradient key from the template");

  // Born in frame 1, the particle has aged 30 frames after 31 steps. The gradient is then (0.5,
  // 0.5, 1) with alpha 0.5; multiplied by the red start colour this gives (0.5, 0, 0) and an alpha
  // of about 0.25.
  fx.Step(31);  // the particle is 0.5 s old
  ASSERT_EQ(ps->particleCount(), 1);
  ExpectColorNear(ps->Particles()[0].color, {0.5f, 0, 0, 0.5f * 128 / 255.0f}, "start colour x gradient at half life");

  // A new start colour is taken by particles emitted from then on; a new gradient applies to every particle.
  ps->startColor = {0, 1, 0, 1};
  ps->colorOverLifetime = Gradient({{0, {1, 1, 1}}}, {{0, 1}});
  ps->Emit(1);
  ASSERT_EQ(ps->particleCount(), 2);
  fx.Step();
  ExpectColorNear(ps->Particles()[0].color, {1, 0, 0, 128 / 255.0f}, "old particle keeps its start colour");
  ExpectColorNear(ps->Particles()[1].color, {0, 1, 0, 1}, "new particle takes the new start colour");
}

TEST(ParticleSystem, StopActionRunsWhenTheSystemFinishes) {
  struct Case {
    const char* fields;
    bool callStop;
    bool destroyed;
    bool playing;
  };
  const Case cases[] = {
      {R"({"looping": false, "duration": 0.2, "stopAction": 1})", false, true, false},
      {R"({"looping": false, "duration": 0.2, "stopAction": 0})", false, false, false},
      {R"({"looping": true, "duration": 0.2, "stopAction": 1})", false, false, true},
      {R"({"looping": true, "duration": 0.2, "stopAction": 1})", true, true, false},
  };
  for (const Case& c : cases) {
    Emitters fx;
    const std::string fields = std::string(c.fields).insert(1, R"("rateOverTime": 30, "startLifetime": [0.5, 0.5], )");
    // Held as Refs because the stop action can destroy the object during the steps below; a Ref
    // then reads as empty where a raw pointer would dangle.
    engine::Ref<ParticleSystem> ps = fx.Make(fields);
    engine::Ref<engine::GameObject> go = ps->gameObject;
    // Ten frames are 0.17 s, inside the 0.2 s cycle, so Stop reaches a system that is still
    // emitting. The next 60 outlast the cycle and the 0.5 s lifetime together, so a system that
    // can finish has done so.
    fx.Step(10);
    if (c.callStop) ps->Stop();
    fx.Step(60);
    EXPECT_EQ(!go, c.destroyed) << c.fields << (c.callStop ? " after Stop" : "");
    if (ParticleSystem* live = ps.Get()) { EXPECT_EQ(live->isPlaying(), c.playing) << c.fields; }
  }
}

TEST(ParticleSystem, TimeScaleZeroFreezesTheSimulation) {
  Emitters fx;
  ParticleSystem* ps = fx.Make(R"({"rateOverTime": 30, "startLifetime": [0.5, 0.5], "gravityModifier": 1,
      "looping": false, "duration": 0.4, "stopAction": 1})");
  fx.Step(10);
  const int count = ps->particleCount();
  const float cycle = ps->time();
  const Vector3 first = ps->Particles()[0].position;
  ASSERT_GT(count, 0);

  engine::Time::SetTimeScale(0);
  // Ten seconds' worth of frames, far more than the 0.4 s cycle plus the 0.5 s lifetime. If time
  // still advanced, the system would finish and stopAction 1 would destroy the object.
  fx.Step(600);
  EXPECT_EQ(ps->particleCount(), count);
  EXPECT_EQ(ps->time(), cycle);
  EXPECT_EQ(ps->Particles()[0].position, first);

  engine::Time::SetTimeScale(1);
  fx.Step();
  EXPECT_NE(ps->Particles()[0].position, first);
}

TEST(ParticleSystem, LocalSimulationFollowsTheObjectAndWorldSimulationDoesNot) {
  for (int space : {0, 1}) {
    Emitters fx;
    ParticleSystem* ps = fx.Make(R"({"rateOverTime": 0, "startSpeed": [0, 0], "bursts": [{"time": 0, "count": 3}],
        "shape": {"type": 0, "radius": 1}, "simulationSpace": )" + std::to_string(space) + "}",
                                 Vector3(5, 0, 0));
    fx.Step();
    const Vector3 before = ps->Particles()[0].position;
    EXPECT_LE(glm::length(before - Vector3(5, 0, 0)), 1.0001f) << "emitted inside the sphere around the object";
    ps->transform->SetPosition({5, 0, 10});
    fx.Step();
    // Positions are read in world space in both modes. The particles have no start speed, so the
    // object's move of 10 along z shows up in full for space 0 and not at all for space 1.
    const Vector3 expected = space == 0 ? before + Vector3(0, 0, 10) : before;
    EXPECT_LT(glm::length(ps->Particles()[0].position - expected), 1e-4f) << "simulation space " << space;
  }
}

}  // namespace
