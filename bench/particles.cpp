// Particle simulation: frames of a world full of looping emitters at their steady particle count, with
// the heap allocations made per frame (expected 0: the pools are fixed).
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/Debug.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/TemplateAsset.h"
#include "engine/World.h"

namespace {

void BM_SimulateEmitters(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  const int emitters = static_cast<int>(state.range(0));
  engine::World world;
  engine::World::SetCurrent(&world);
  // 64 particles per emitter at the steady state: 128 per second living 0.5 s.
  auto asset = engine::TemplateAsset::FromText(R"({"root": {"name": "Aura", "components": [{"type": "ParticleSystem",
      "fields": {"maxParticles": 64, "rateOverTime": 128, "startLifetime": [0.5, 0.5], "gravityModifier": 0.5,
                 "simulationSpace": 1, "shape": {"type": 0, "radius": 0.5},
                 "colorOverLifetime": {"colorKeys": [{"t": 0, "c": [1, 1, 1]}, {"t": 1, "c": [0, 0.5, 1]}],
                                       "alphaKeys": [{"t": 0, "a": 1}, {"t": 0.7, "a": 0.8}, {"t": 1, "a": 0}]}}}]}})",
                                               "Bench/Aura");
  for (int i = 0; i < emitters; ++i) {
    const engine::Vector3 at(static_cast<float>(i % 10), 0, static_cast<float>(i / 10));
    const engine::Quaternion identity(1, 0, 0, 0);
    world.Instantiate(asset.get(), &at, &identity);
  }
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
  const long before = gAllocations.load();
  for (auto _ : state) world.Step(1.0f / 60);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
  state.counters["particles"] = emitters * 64;
  engine::World::SetCurrent(nullptr);
}
BENCHMARK(BM_SimulateEmitters)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
