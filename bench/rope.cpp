// Rope solver: one fixed step of 30 hoses of 20 segments between their anchors: hanging still but kept
// awake, carried (every tool swinging), and settled asleep.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Rope/Rope.h"
#include "engine/Rope/RopeSolver.h"
#include "engine/World.h"

namespace {

struct Hoses {
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  std::vector<engine::Rope*> ropes;
  std::vector<engine::Transform*> tools;

  Hoses() {
    for (int i = 0; i < 30; ++i) {
      auto* pump = world->CreateGameObject("Pump")->transform();
      auto* tool = world->CreateGameObject("Tool")->transform();
      pump->SetPosition({static_cast<float>(i), 1, 0});
      tool->SetPosition({static_cast<float>(i), 1, 3});
      auto* rope = world->CreateGameObject("Hose")->AddComponent<engine::Rope>();
      rope->startAnchor = pump;
      rope->endAnchor = tool;
      rope->segmentCount = 20;
      rope->restLength = 1;
      // The 3 equals the distance between the anchors (z from 0 to 3), which makes the scale 2.9.
      // Moving the anchors means changing it too.
      rope->stretchingScale = 0.8f * 3 + 0.5f;
      ropes.push_back(rope);
      tools.push_back(tool);
    }
  }
  engine::RopeSolver& Solver() { return *world->GetSystem<engine::RopeSolver>(); }
};

// One fixed step per iteration, the ropes kept awake; with swing every tool moves before each step.
void StepAwake(benchmark::State& state, bool swing) {
  Hoses h;
  engine::RopeSolver& solver = h.Solver();
  const float dt = h.world->Clock().fixedDeltaTime;
  // About a billion steps, far more than a run makes, so no rope is still long enough to fall
  // asleep.
  for (auto* r : h.ropes) r->sleepSteps = 1 << 30;
  // Untimed steps that let the first movement after creation die down.
  for (int i = 0; i < 50; ++i) solver.Run(engine::FramePhase::FixedStep, dt);
  float t = 0;
  for (auto _ : state) {
    if (swing) {
      t += dt;
      // The tool swings between z = 2 and z = 4, so the anchors are 2 to 4 m apart. Time advances
      // by the fixed step, not the clock, which makes runs repeatable. These moves are part of the
      // time measured.
      for (size_t i = 0; i < h.tools.size(); ++i) h.tools[i]->SetPosition({static_cast<float>(i), 1, 3 + std::sin(t)});
    }
    solver.Run(engine::FramePhase::FixedStep, dt);
  }
  // An item is one rope stepped once, so the rate reads as rope steps per second.
  state.SetItemsProcessed(state.iterations() * 30);
}

void BM_SolverStep30Ropes20SegmentsAwake(benchmark::State& state) { StepAwake(state, false); }
BENCHMARK(BM_SolverStep30Ropes20SegmentsAwake);

void BM_SolverStep30Ropes20SegmentsCarried(benchmark::State& state) { StepAwake(state, true); }
BENCHMARK(BM_SolverStep30Ropes20SegmentsCarried);

void BM_SolverStep30Ropes20SegmentsAsleep(benchmark::State& state) {
  Hoses h;
  engine::RopeSolver& solver = h.Solver();
  const float dt = h.world->Clock().fixedDeltaTime;
  // Sleep limits keep their defaults here, and the ropes get 2000 untimed steps to come to rest.
  for (int i = 0; i < 2000; ++i) solver.Run(engine::FramePhase::FixedStep, dt);
  int sleeping = 0;
  for (auto* r : h.ropes) sleeping += r->IsSleeping();
  // One rope still awake would mix solving into the cost of sleeping ropes. After the skip, the
  // timed loop below does not run its body.
  if (sleeping != 30) state.SkipWithError("the ropes did not settle");
  for (auto _ : state) solver.Run(engine::FramePhase::FixedStep, dt);
  state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BM_SolverStep30Ropes20SegmentsAsleep);

}  // namespace
