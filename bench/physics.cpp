// Physics: one fixed step of a busy scene, 200 kinematic capsules moving through 200 static trigger spheres.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/World.h"

namespace {

// 200 trigger spheres on a 20 x 10 grid, 2 m apart; 200 capsules walking circles over the grid, so each
// overlaps a sphere or two at any time.
struct Scene {
  // Member order matters: physics is looked up in world, so world must be declared first. movers
  // and homes run in parallel, with the same index for the same walker.
  engine::World world;
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
  std::vector<engine::Rigidbody*> movers;
  std::vector<engine::Vector3> homes;
  float time = 0;

  explicit Scene(bool moveColliderCentres = false) {
    engine::Debug::SetConsoleEnabled(false);
    for (int i = 0; i < 200; ++i) {
      engine::GameObject* go = world.CreateGameObject("Zone" + std::to_string(i));
      // i % 20 is the column and i / 20 the row: zone 45 stands at column 5, row 2, so at (10, 0,
      // 4).
      go->transform()->SetPosition({(i % 20) * 2.0f, 0, (i / 20) * 2.0f});
      auto* s = go->AddComponent<engine::SphereCollider>();
      s->isTrigger = true;
      s->radius = 0.6f;
    }
    for (int i = 0; i < 200; ++i) {
      engine::GameObject* go = world.CreateGameObject("Walker" + std::to_string(i));
      // Each home lies midway between grid points, about 1.41 m from the nearest zones. On its 1 m
      // circle a walker comes within 0.41 m of a zone centre and touches it below 0.6 + 0.3 = 0.9
      // m, so it keeps entering and leaving zones.
      const engine::Vector3 home{(i % 20) * 2.0f + 1, 0, (i / 20) * 2.0f + 1};
      go->transform()->SetPosition(home);
      auto* c = go->AddComponent<engine::CapsuleCollider>();
      c->radius = 0.3f;
      c->height = 1.8f;
      // Lifts the capsule by half its height, so its foot and not its middle is at the object's
      // origin.
      if (moveColliderCentres) c->center = {0, 0.9f, 0};
      auto* rb = go->AddComponent<engine::Rigidbody>();
      rb->isKinematic = true;
      movers.push_back(rb);
      homes.push_back(home);
    }
    // The first step is taken here, outside the timing of the benchmarks.
    Step();
  }

  // The angle grows by 0.04 rad a step, so a circle takes about 157 steps; adding i puts the
  // walkers out of phase. Targets are set before Simulate so that this step carries them out.
  void Step() {
    time += 0.02f;
    for (size_t i = 0; i < movers.size(); ++i) {
      const float a = time * 2 + static_cast<float>(i);
      movers[i]->MovePosition(homes[i] + engine::Vector3(std::cos(a), 0, std::sin(a)));
    }
    physics.Simulate(0.02f);
  }
};

void BM_PhysicsStep200Capsules200Triggers(benchmark::State& state) {
  Scene scene(state.range(0) != 0);
  size_t events = 0;
  for (auto _ : state) {
    scene.Step();
    // Read after every step, as the list belongs to that step; the counter divides the sum by the
    // iterations.
    events += scene.physics.TriggerEvents().size();
  }
  state.counters["events/step"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep200Capsules200Triggers)->Arg(0)->Arg(1)->ArgName("offCentre")->Unit(benchmark::kMicrosecond);

// The same step through the frame loop (World::Step of one fixed step).
void BM_WorldFrameWithPhysicsStep(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    // Repeats the moves of Scene::Step instead of calling it, because that would run Simulate once
    // more beside the one in the world's frame.
    scene.time += 0.02f;
    for (size_t i = 0; i < scene.movers.size(); ++i) {
      const float a = scene.time * 2 + static_cast<float>(i);
      scene.movers[i]->MovePosition(scene.homes[i] + engine::Vector3(std::cos(a), 0, std::sin(a)));
    }
    scene.world.Step(0.02f);
  }
}
BENCHMARK(BM_WorldFrameWithPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
