// Tween updates: 10,000 running move tweens in one frame (target under 1 ms), with the allocations the
// update makes (target 0), and the cost of making and finishing tweens through the pool.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/Debug.h"
#include "engine/Tween/TweenSystem.h"
#include "engine/World.h"


namespace {

using engine::Tween;
using engine::Vector3;

struct Scene {
  engine::World world;
  std::vector<engine::Transform*> transforms;
  explicit Scene(int count) {
    engine::Debug::SetConsoleEnabled(false);
    engine::World::SetCurrent(&world);
    for (int i = 0; i < count; ++i) transforms.push_back(world.CreateGameObject("mover")->transform());
  }
  ~Scene() { engine::World::SetCurrent(nullptr); }
};

// Endless yoyo moves, so every frame of the benchmark updates all of them.
void StartMoves(Scene& s) {
  for (size_t i = 0; i < s.transforms.size(); ++i)
    Tween::Move(s.transforms[i], Vector3(static_cast<float>(i % 100), 1, 2), 2.0f).SetLoops(-1, engine::LoopType::Yoyo);
}

void BM_TweenUpdate10k(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Scene s(count);
  StartMoves(s);
  engine::TweenSystem& tweens = engine::TweenSystem::Of(s.world);
  tweens.Run(engine::FramePhase::Tweens, 1.0f / 60);  // first update: start values
  long allocations = 0, frames = 0;
  for (auto _ : state) {
    const long before = gAllocations.load(std::memory_order_relaxed);
    tweens.Run(engine::FramePhase::Tweens, 1.0f / 60);
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenUpdate10k)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The whole world frame with the same tweens (every other phase is empty here).
void BM_WorldFrameWith10kTweens(benchmark::State& state) {
  Scene s(10000);
  StartMoves(s);
  s.world.Step(1.0f / 60);
  for (auto _ : state) s.world.Step(1.0f / 60);
}
BENCHMARK(BM_WorldFrameWith10kTweens)->Unit(benchmark::kMicrosecond);

// Making 1,000 short tweens and running them to completion: records come back to the pool and are reused.
void BM_MakeAndFinish1k(benchmark::State& state) {
  Scene s(1000);
  engine::TweenSystem& tweens = engine::TweenSystem::Of(s.world);
  for (auto _ : state) {
    for (engine::Transform* t : s.transforms) Tween::Move(t, Vector3(1, 2, 3), 0.01f).SetEase(engine::Ease::Linear);
    tweens.Run(engine::FramePhase::Tweens, 0.02f);
    tweens.Run(engine::FramePhase::Tweens, 0.02f);  // frees the finished records
  }
  state.counters["pool"] = static_cast<double>(tweens.PoolSize());
}
BENCHMARK(BM_MakeAndFinish1k)->Unit(benchmark::kMicrosecond);

}  // namespace
