// Navigation: one crowd update of the largest fight (40 creatures and 40 enemies chasing each other on an
// arena, each given its target's position every frame as the fighters' steering does), and the bake of a
// laboratory-sized floor.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/CountingAllocator.h"
#include "engine/Debug.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Navigation/NavMeshBuilder.h"
#include "engine/Navigation/NavMeshGeometry.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Navigation/NavigationSystem.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace {

using engine::Vector3;

// The position is the box's middle and the size its full extent, so a floor of height 0.2 centred
// at y = -0.1 has its top at y = 0, where the agents stand.
engine::GameObject* Box(engine::World& world, engine::Transform* parent, const Vector3& center, const Vector3& size) {
  engine::GameObject* go = world.CreateGameObject("Box", parent);
  go->transform()->SetPosition(center);
  go->AddComponent<engine::BoxCollider>()->size = size;
  return go;
}

// A 30 x 30 m arena with four pillars; 40 agents on each side, in two lines 20 m apart.
struct Fight {
  // Declared first because members initialise in declaration order and nav is looked up from it.
  engine::World world;
  engine::NavigationSystem& nav = engine::NavigationSystem::Of(world);
  std::vector<engine::NavMeshAgent*> creatures, enemies;
  // Creatures fill entries 0 to 39 and enemies 40 to 79, so both sides share one list.
  std::vector<size_t> targets;  // index of each agent's target on the other side

  explicit Fight(engine::ObstacleAvoidanceType avoidance) {
    engine::Debug::SetConsoleEnabled(false);
    engine::GameObject* arena = world.CreateGameObject("Arena");
    arena->AddComponent<engine::NavMeshSurface>();
    Box(world, arena->transform(), {0, -0.1f, 0}, {30, 0.2f, 30});
    for (float x : {-6.0f, 6.0f})
      for (float z : {-4.0f, 4.0f}) {
        engine::GameObject* pillar = world.CreateGameObject("Pillar", arena->transform());
        pillar->transform()->SetPosition({x, 1, z});
        pillar->AddComponent<engine::CapsuleCollider>()->radius = 0.8f;
      }
    // A fixed seed gives each avoidance setting the same radii and targets, so their timings
    // differ by the avoidance alone. Adding or reordering draws below changes the fight.
    engine::Random::InitState(7);
    // Creatures must come first: Frame() finds the enemies' targets behind theirs.
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < 40; ++i) {
        engine::GameObject* go = world.CreateGameObject(side ? "Enemy" : "Creature");
        // Twenty agents to a row, 1.2 m apart; the integer division puts the second row 1 m
        // further along z. Creature 25 stands at x = -12 + 5 * 1.2 = -6, z = -10 + 1 = -9.
        go->transform()->SetPosition({-12 + static_cast<float>(i % 20) * 1.2f, 0, (side ? 10.0f : -10.0f) + (i / 20)});
        engine::NavMeshAgent* a = go->AddComponent<engine::NavMeshAgent>();
        a->speed = 3 + static_cast<float>(i % 3);
        a->radius = engine::Random::Range(0.2f, 0.4f);
        a->stoppingDistance = 1.5f;
        a->updateRotation = false;
        a->obstacleAvoidanceType = avoidance;
        (side ? enemies : creatures).push_back(a);
        // An index and not a pointer, since the enemies do not exist yet while the creatures draw
        // theirs. Several agents may chase the same target.
        targets.push_back(static_cast<size_t>(engine::Random::Range(0, 40)));
      }
  }

  // Sends all 80 destinations, then runs the navigation phase once. The world itself is never
  // stepped, so no other system adds to the cost.
  void Frame() {
    for (size_t i = 0; i < creatures.size(); ++i) creatures[i]->SetDestination(enemies[targets[i]]->transform->position());
    // Enemy 3 reads entry 40 + 3 = 43.
    for (size_t i = 0; i < enemies.size(); ++i)
      enemies[i]->SetDestination(creatures[targets[creatures.size() + i]]->transform->position());
    nav.Run(engine::FramePhase::Navigation, 1.0f / 60);
  }
};

void BM_CrowdUpdateFight40v40(benchmark::State& state) {
  Fight fight(static_cast<engine::ObstacleAvoidanceType>(state.range(0)));
  for (int i = 0; i < 120; ++i) fight.Frame();  // the two lines have met
  // Taken after the 120 warm-up frames, so setup and first-use allocations stay out of the
  // per-frame figure.
  const long allocationsBefore = gAllocations.load();
  int64_t frames = 0;
  for (auto _ : state) {
    fight.Frame();
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(gAllocations.load() - allocationsBefore) / static_cast<double>(std::max<int64_t>(frames, 1));
  state.counters["onMesh"] = fight.nav.AgentCount();
}
BENCHMARK(BM_CrowdUpdateFight40v40)
    ->Arg(static_cast<int>(engine::ObstacleAvoidanceType::None))
    ->Arg(static_cast<int>(engine::ObstacleAvoidanceType::Medium))
    ->Arg(static_cast<int>(engine::ObstacleAvoidanceType::High))
    ->ArgName("avoidance")
    ->Unit(benchmark::kMicrosecond);

// A 20 x 30 m laboratory floor: outer walls with a gate gap, two partitions, nine pumps, three growth
// machines, two desks and a counter; and three 30 x 30 m arenas beside it.
void BM_BakeLaboratory(benchmark::State& state) {
  engine::World world;
  engine::GameObject* root = world.CreateGameObject("Laboratory");
  engine::Transform* t = root->transform();
  Box(world, t, {0, -0.1f, 0}, {20.5f, 0.2f, 31});
  Box(world, t, {0, 1.5f, 15.25f}, {20.5f, 3, 0.5f});
  Box(world, t, {-10.25f, 1.5f, 0}, {0.5f, 3, 31});
  Box(world, t, {10.25f, 1.5f, 0}, {0.5f, 3, 31});
  // This wall spans x = -10.25 to -2.75 and the next one 2.75 to 10.25, which leaves a gate 5.5 m
  // wide.
  Box(world, t, {-6.5f, 1.5f, -15.25f}, {7.5f, 3, 0.5f});
  Box(world, t, {6.5f, 1.5f, -15.25f}, {7.5f, 3, 0.5f});
  // Each partition stops 0.5 m short of its side wall's inner face (x = -9.5 against -10), and the
  // two leave 9 m open between them.
  Box(world, t, {-7, 0.75f, -6.5f}, {5, 1.5f, 0.4f});
  Box(world, t, {7, 0.75f, -6.5f}, {5, 1.5f, 0.4f});
  for (int i = 0; i < 9; ++i) {
    engine::GameObject* pump = world.CreateGameObject("Pump", t);
    // Pumps stand 2 m apart with a radius of 0.6, so 0.8 m stays free between neighbours.
    pump->transform()->SetPosition({-8 + 2.0f * static_cast<float>(i), 1, 13});
    pump->AddComponent<engine::CapsuleCollider>()->radius = 0.6f;
  }
  for (float x : {-4.0f, 0.0f, 4.0f}) Box(world, t, {x, 1.4f, 6}, {1.8f, 2.8f, 1.8f});
  Box(world, t, {-8.5f, 0.4f, -0.2f}, {1.6f, 0.8f, 0.8f});
  Box(world, t, {8.5f, 0.5f, -1.2f}, {1.6f, 1, 0.6f});
  Box(world, t, {6, 0.05f, -12}, {1.8f, 0.1f, 1.8f});
  const bool withArenas = state.range(0) != 0;
  // Centres at x = -40, 0 and 40 leave 10 m between arenas, and their near edge at z = -25 lies
  // 9.5 m from the laboratory floor: separate islands in one bake.
  if (withArenas)
    for (int i = 0; i < 3; ++i) Box(world, t, {-40 + 40.0f * static_cast<float>(i), -0.1f, -40}, {30, 0.2f, 30});
  // Collected once, outside the loop: only the build is timed.
  engine::NavMeshGeometry geometry;
  geometry.Collect(*root);
  int polygons = 0;
  for (auto _ : state) {
    // The result dies at the end of each iteration, so freeing the mesh is timed too; the polygon
    // count is copied out to outlive it.
    engine::NavMeshBuilder::Result r = engine::NavMeshBuilder::Build(geometry, engine::NavMeshBuildSettings{});
    polygons = r.polygons;
    benchmark::DoNotOptimize(r.mesh.get());
  }
  state.counters["polygons"] = polygons;
  state.counters["triangles"] = static_cast<double>(geometry.TriangleCount());
}
BENCHMARK(BM_BakeLaboratory)->Arg(0)->Arg(1)->ArgName("arenas")->Unit(benchmark::kMillisecond);

}  // namespace
