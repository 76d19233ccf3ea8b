/*
 * Steps a rope between two anchors in a small world and checks its shape, sleeping, flow and
 * handling of lost anchors. MakeScene builds a fresh world, and a test then sets the anchors and
 * rope fields before Frames advances the simulation in fixed steps. Table tests call MakeScene
 * again for each case, so no rope state or log entry carries over. The checks read the rope's
 * points after stepping, since moving an anchor alone does not update them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/Rope/Rope.h"
#include "engine/Rope/RopeSolver.h"
#include "engine/TemplateAsset.h"
#include "engine/World.h"

namespace {

using engine::Rope;
using engine::Vector3;

constexpr float kFrame = 0.02f;  // one fixed step per frame

// Two anchor objects and a rope between them, in a world of its own.
class RopeTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeScene(); }
  void TearDown() override {
    // The world goes first and the current pointer is cleared after it, so the next test does not
    // find a dead world there.
    world.reset();
    engine::World::SetCurrent(nullptr);
  }
  // A fresh world with the anchors at the origin; table cases start each case with it.
  void MakeScene() {
    // Clearing the log after the old world is gone also drops whatever its destruction logged.
    world.reset();
    logs.Clear();
    world = std::make_unique<engine::World>();
    engine::World::SetCurrent(world.get());
    start = world->CreateGameObject("Pump")->transform();
    end = world->CreateGameObject("Tool")->transform();
    rope = world->CreateGameObject("Hose")->AddComponent<Rope>();
    rope->startAnchor = start;
    rope->endAnchor = end;
  }
  // 50 frames are one second of simulation.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(kFrame);
  }
  // Returns a copy, so a snapshot stays as it was while the rope moves on.
  std::vector<Vector3> Points() const { return {rope->Points().begin(), rope->Points().end()}; }
  // The rope must have points: on an empty one there would be no element to return.
  Vector3 Lowest() const {
    return *std::min_element(rope->Points().begin(), rope->Points().end(),
                             [](const Vector3& a, const Vector3& b) { return a.y < b.y; });
  }
  // Farthest distance of a point from the straight line between the anchors.
  float Deviation() const {
    // The anchors must not coincide, or the axis would have no direction.
    Vector3 a = start->position(), b = end->position(), axis = glm::normalize(b - a);
    float worst = 0;
    for (const Vector3& p : rope->Points()) {
      Vector3 d = p - a;
      // Taking away the part of d along the axis leaves the perpendicular part, whose length is
      // the distance from the line.
      worst = std::max(worst, glm::length(d - axis * glm::dot(d, axis)));
    }
    return worst;
  }

  engine::LogCapture logs;
  std::unique_ptr<engine::World> world;
  // Raw pointers to objects owned by the world. MakeScene replaces them, and a destroyed object
  // leaves its pointer dangling.
  engine::Transform* start = nullptr;
  engine::Transform* end = nullptr;
  Rope* rope = nullptr;
};

TEST_F(RopeTest, HangsSlackOrLiesTautWithinTheStretchLimit) {
  struct Case {
    // distance sets the anchors apart, restLength times stretchingScale gives the rope's target
    // length, and taut is the expected state.
    float distance, restLength, stretchingScale;
    int segments, iterations;
    bool taut;
  };
  const Case cases[] = {
      {2, 3, 1, 20, 12, false},     // slack: sags below the anchors
      {2, 3, 1, 20, 1, false},      // one constraint pass: the tethers still hold the limit
      {1, 1, 4, 10, 12, false},     // the stretching scale makes a short rope long
      {4, 2, 3.7f, 20, 12, false},  // a hose 4 units long: 0.8 x 4 + 0.5
      {5, 3, 1, 20, 12, true},      // anchors beyond the limit: straight, stretched
      {10, 1, 8.5f, 20, 12, true},  // a hose at 10 units
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("distance " + std::to_string(c.distance) + ", rest " + std::to_string(c.restLength) +
                 ", passes " + std::to_string(c.iterations));
    MakeScene();
    end->SetPosition({c.distance, 0, 0});
    rope->restLength = c.restLength;
    rope->stretchingScale = c.stretchingScale;
    rope->segmentCount = c.segments;
    rope->iterations = c.iterations;
    // Six seconds, time enough for the rope to settle.
    Frames(300);
    ASSERT_EQ(rope->Points().size(), static_cast<size_t>(c.segments) + 1);
    // Compared exactly: the end points are put on the anchors, not pulled towards them.
    EXPECT_EQ(rope->Points().front(), start->position());
    EXPECT_EQ(rope->Points().back(), end->position());
    // For the row with distance 4 this is 2 x 3.7 = 7.4, so the rope is slack; for distance 10 it
    // is 8.5, so the rope must stretch.
    const float target = c.restLength * c.stretchingScale;
    EXPECT_FLOAT_EQ(rope->TargetLength(), target);
    EXPECT_EQ(rope->IsTaut(), c.taut);
    // A chain of segments cannot be shorter than the straight line between its ends; the factor
    // allows for rounding.
    EXPECT_GE(rope->CurrentLength(), c.distance * 0.999f);
    if (c.taut) {
      EXPECT_LT(Deviation(), 0.01f);
      // The anchors win over the stretch limit: 5 units on a target of 3 give a ratio of about
      // 1.67.
      EXPECT_NEAR(rope->StretchRatio(), c.distance / target, 0.01f);
    } else {
      // A slack rope must sag by at least a tenth of the span and keep its length between nearly
      // the target and the limit.
      EXPECT_LT(Lowest().y, -0.1f * c.distance);
      EXPECT_LE(rope->StretchRatio(), rope->stretchLimit * 1.01f);
      EXPECT_GE(rope->StretchRatio(), 0.98f);
    }
  }
}

TEST_F(RopeTest, FollowsAMovingEnd) {
  end->SetPosition({2, 0, 0});
  rope->restLength = 4;
  Frames(100);
  // Checked after every step, so an end point that lags a frame behind its anchor fails at once.
  for (int i = 1; i <= 100; ++i) {  // carried 2 units sideways over 2 s
    end->SetPosition({2, 0, 0.02f * i});
    Frames(1);
    ASSERT_EQ(rope->Points().back(), end->position());
  }
  Frames(300);
  // Hangs between the anchors again: its lowest point lies half way to the new end.
  EXPECT_NEAR(Lowest().x, 1, 0.2f);
  EXPECT_NEAR(Lowest().z, 1, 0.2f);
  EXPECT_LE(rope->StretchRatio(), rope->stretchLimit * 1.01f);

  end->SetPosition({6, 0, 0});  // carried far: the hose pulls taut
  Frames(100);
  EXPECT_TRUE(rope->IsTaut());
  EXPECT_LT(Deviation(), 0.01f);
}

TEST_F(RopeTest, SettlesSleepsAndWakes) {
  // A poke is one change that must wake a sleeping rope.
  struct Case {
    std::string what;
    std::function<void()> poke;
  };
  // The lambdas capture this and not the pointers, so they reach the objects of the scene built
  // for their own case.
  const std::vector<Case> cases = {
      {"end moved", [this] { end->SetPosition({2.1f, 0, 0}); }},
      {"start moved", [this] { start->SetPosition({0, 0.1f, 0}); }},
      {"length changed", [this] { rope->stretchingScale = 1.2f; }},
      {"EnableSolver", [this] { rope->EnableSolver(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeScene();
    end->SetPosition({2, 0, 0});
    rope->restLength = 3;
    // The step limit turns a rope that never settles into a failure instead of an endless loop.
    int steps = 0;
    while (!rope->IsSleeping() && steps < 1000) Frames(1), ++steps;
    ASSERT_TRUE(rope->IsSleeping()) << "still moving after 20 s";
    const auto asleep = Points();
    Frames(50);
    // Exact equality over 50 frames: a sleeping rope does not move at all, not even by rounding.
    EXPECT_EQ(Points(), asleep);

    c.poke();
    // One step must be enough for the rope to notice the change.
    Frames(1);
    EXPECT_FALSE(rope->IsSleeping());
    Frames(1000);
    EXPECT_TRUE(rope->IsSleeping()) << "settles again";
    EXPECT_EQ(rope->Points().back(), end->position());
  }
}

TEST_F(RopeTest, DisabledSolverFreezesUntilEnabled) {
  end->SetPosition({2, 0, 0});
  rope->restLength = 3;
  Frames(20);
  rope->DisableSolver();
  rope->flowSpeed = 5;
  // The flow covers 5 x 100 x 0.02 = 10 units, and this spacing is wide enough that the offset
  // does not wrap.
  rope->flowSpacing = 100;
  const auto frozen = Points();
  end->SetPosition({4, 0, 0});
  Frames(100);
  EXPECT_EQ(Points(), frozen);
  EXPECT_FALSE(rope->IsSolverEnabled());
  EXPECT_NEAR(rope->FlowOffset(), 10, 1e-3f) << "the flow goes on while the solver is off";

  rope->EnableSolver();
  // The end moved while the solver was off; the first step after enabling catches up with it.
  Frames(1);
  EXPECT_EQ(rope->Points().back(), end->position());
}

TEST_F(RopeTest, FlowOffsetAdvancesInScaledTime) {
  struct Case {
    float flowSpeed, timeScale, spacing;
    int frames;
    float offset;
  };
  // Ten frames are 0.2 s, so speed 5 covers 1.0. With spacing 0.3 that wraps to 1.0 - 3 x 0.3 =
  // 0.1, and running back gives -1.0 + 4 x 0.3 = 0.2.
  const Case cases[] = {
      {5, 1, 100, 10, 1.0f},   // plugged hose: 5 units per second
      {5, 0.5f, 100, 10, 0.5f},
      {5, 0, 100, 10, 0},      // time stopped
      {0, 1, 100, 10, 0},      // still hose
      {5, 1, 0.3f, 10, 0.1f},  // wraps at the bulge spacing
      {-5, 1, 0.3f, 10, 0.2f}, // runs back, wrapped into [0, spacing)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("speed " + std::to_string(c.flowSpeed) + ", time scale " + std::to_string(c.timeScale));
    MakeScene();
    end->SetPosition({2, 0, 0});
    rope->flowSpeed = c.flowSpeed;
    rope->flowSpacing = c.spacing;
    // The clock belongs to the world, so the scale has to be set again after each MakeScene.
    world->Clock().timeScale = c.timeScale;
    Frames(10);
    EXPECT_NEAR(rope->FlowOffset(), c.offset, 1e-4f);
  }
}

TEST_F(RopeTest, TimeScaleZeroStopsTheSimulation) {
  end->SetPosition({2, 0, 0});
  rope->restLength = 3;
  Frames(5);
  const auto before = Points();
  world->Clock().timeScale = 0;
  // Even the end point stays behind its moved anchor, since no simulated time passes.
  end->SetPosition({3, 0, 0});
  Frames(50);
  EXPECT_EQ(Points(), before);
}

TEST_F(RopeTest, LostAnchorLeavesTheRopeInert) {
  // lose takes one anchor away, and missing is the end of the warning expected for it.
  struct Case {
    std::string what;
    std::function<void()> lose;
    std::string missing;
  };
  // Covers an anchor destroyed through Destroy, one destroyed at once and a reference that is
  // merely cleared.
  const std::vector<Case> cases = {
      {"end destroyed", [this] { world->Destroy(end->gameObject); }, "no end anchor"},
      {"start destroyed now", [this] { world->DestroyImmediate(start->gameObject); },
       "no start anchor"},
      {"end unset", [this] { rope->endAnchor = nullptr; }, "no end anchor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeScene();
    end->SetPosition({2, 0, 0});
    rope->restLength = 3;
    rope->flowSpeed = 1;
    Frames(10);
    c.lose();
    // The loss is noticed while stepping, so the snapshot is taken after one more frame.
    Frames(1);
    const auto inert = Points();
    Frames(100);
    EXPECT_FALSE(rope->HasAnchors());
    EXPECT_EQ(Points(), inert);
    EXPECT_FALSE(rope->IsTaut());
    // The rope keeps its last points, so it still has a length to measure.
    EXPECT_GT(rope->StretchRatio(), 0);
    // Reported once, not in each of the 101 frames since the loss.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Rope on 'Hose' has " + c.missing), 1);
  }
}

TEST_F(RopeTest, RopeWithoutAnchorsHasNoPoints) {
  rope->startAnchor = nullptr;
  rope->endAnchor = nullptr;
  Frames(10);
  EXPECT_TRUE(rope->Points().empty());
  EXPECT_EQ(rope->CurrentLength(), 0);
  // With no points both length and ratio read plain zero.
  EXPECT_EQ(rope->StretchRatio(), 0);
  // Both anchors are missing here; the warning looked for names the start one.
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Rope on 'Hose' has no start anchor"), 1);
}

TEST_F(RopeTest, ReadsFieldsAndAnchorsFromATemplate) {
  // Anchors refer to other objects by id, such as socket, while Find below looks them up by name,
  // such as Socket.
  auto asset = engine::TemplateAsset::FromText(R"({"root": {"name": "Pump", "children": [
      {"id": "socket", "name": "Socket", "position": [0, 1, 0]},
      {"id": "tool", "name": "Tool", "position": [1.5, 1, 0]},
      {"name": "Hose", "components": [{"type": "Rope", "fields": {
        "startAnchor": {"ref": "socket"}, "endAnchor": {"ref": "tool"}, "restLength": 2.5, "segmentCount": 16,
        "stretchingScale": 1.5, "stretchLimit": 1.2, "gravity": [0, -5, 0], "damping": 2, "iterations": 8,
        "sleepSpeed": 0.05, "sleepSteps": 10, "flowSpeed": 5, "flowSpacing": 0.4, "radius": 0.1,
        "color": [0, 0.5, 1, 1], "solverEnabled": false}}]}]}})",
                                               "Test/Pump");
  ASSERT_NE(asset, nullptr);
  engine::GameObject* pump = world->Instantiate(asset.get());
  ASSERT_NE(pump, nullptr);
  Rope* hose = pump->transform()->Find("Hose")->gameObject->GetComponent<Rope>();
  ASSERT_NE(hose, nullptr);
  EXPECT_EQ(hose->startAnchor.Get(), pump->transform()->Find("Socket"));
  EXPECT_EQ(hose->endAnchor.Get(), pump->transform()->Find("Tool"));
  // 2.5 x 1.5, the rest length times the stretching scale.
  EXPECT_FLOAT_EQ(hose->TargetLength(), 3.75f);
  EXPECT_EQ(hose->segmentCount, 16);
  EXPECT_FLOAT_EQ(hose->stretchLimit, 1.2f);
  EXPECT_EQ(hose->gravity, Vector3(0, -5, 0));
  EXPECT_EQ(hose->iterations, 8);
  EXPECT_EQ(hose->sleepSteps, 10);
  EXPECT_FLOAT_EQ(hose->flowSpacing, 0.4f);
  EXPECT_EQ(hose->color, engine::Color(0, 0.5f, 1, 1));
  EXPECT_FALSE(hose->IsSolverEnabled());

  Frames(1);  // a disabled rope still lays its points between the anchors
  // 16 segments have 17 points, one more than segments.
  ASSERT_EQ(hose->Points().size(), 17u);
  EXPECT_EQ(hose->Points().back(), Vector3(1.5f, 1, 0));
  EXPECT_EQ(world->GetSystem<engine::RopeSolver>()->RopeCount(), 2u);  // the fixture's rope and this one
}

TEST_F(RopeTest, OutOfRangeSegmentCountIsClampedAndLogged) {
  end->SetPosition({2, 0, 0});
  // Zero segments would leave no rope, so one is used, which gives the two end points.
  rope->segmentCount = 0;
  Frames(5);
  EXPECT_EQ(rope->Points().size(), 2u);
  // One warning over five frames, so the clamping is not reported at each step.
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "segment count 0 is outside 1..256; using 1"), 1);
}

}  // namespace
