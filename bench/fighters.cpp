// Fighters in a fight: frames of a world whose shipped fighter models walk (the blended locomotion) or
// attack (looping clips with hit events), with the heap allocations made per frame (expected 0); and a copy
// of a live effect, as the skills make one of every effect they spawn.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Animation/Animator.h"
#include "engine/LogCapture.h"
#include "engine/ObjectCopier.h"
#include "engine/Resources.h"
#include "engine/TemplateAsset.h"
#include "engine/World.h"

namespace {

// A shipped fighter template with only its engine parts: the model and the animator.
std::unique_ptr<engine::TemplateAsset> Model(const std::string& path) {
  auto file = engine::Resources::Resolve(path, ".template.json");
  nlohmann::json doc = nlohmann::json::parse(std::ifstream(*file));
  nlohmann::json kept = nlohmann::json::array();
  for (const auto& c : doc["root"]["components"])
    if (c["type"] == "Animator") kept.push_back(c);
  doc["root"]["components"] = kept;
  return engine::TemplateAsset::FromText(doc.dump(), path);
}

void BM_FighterAnimators(benchmark::State& state) {
  engine::LogCapture quiet;  // events nobody takes are reported once per animator
  const int fighters = static_cast<int>(state.range(0));
  engine::World world;
  engine::World::SetCurrent(&world);
  std::vector<std::unique_ptr<engine::TemplateAsset>> models;
  for (const char* path : {"Creatures/ForceHuman", "Creatures/SpeedDino", "Enemies/Grunt", "Creatures/Titan"})
    models.push_back(Model(path));
  for (int i = 0; i < fighters; ++i) {
    const engine::Vector3 at(static_cast<float>(i % 10) * 2, 0, static_cast<float>(i / 10) * 2);
    const engine::Quaternion identity(1, 0, 0, 0);
    auto* animator = world.Instantiate(models[static_cast<size_t>(i) % models.size()].get(), &at, &identity)
                         ->GetComponent<engine::Animator>();
    if (i % 2) {
      animator->SetFloat("Attacks", static_cast<float>(i % 5));
    } else {
      animator->SetFloat("Forward", 0.7f);
      animator->SetFloat("Turn", 0.4f);
    }
  }
  for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);
  const long before = gAllocations.load();
  for (auto _ : state) world.Step(1.0f / 60);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
  engine::World::SetCurrent(nullptr);
}
BENCHMARK(BM_FighterAnimators)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond);

void BM_CopyLiveEffect(benchmark::State& state) {
  engine::LogCapture quiet;
  engine::World world;
  engine::World::SetCurrent(&world);
  const engine::TemplateAsset* ice = engine::TemplateAsset::Load("Fx/SpeedPower");
  engine::GameObject* spawned = world.Instantiate(ice);
  if (!spawned) {
    state.SkipWithError("no Fx/SpeedPower template");
    return;
  }
  world.Step(1.0f / 60);
  for (auto _ : state) {
    engine::GameObject* copy = engine::Instantiate(spawned);
    world.DestroyImmediate(copy);
    world.Step(1.0f / 60);  // frees the copy
  }
  state.SetLabel(std::to_string(world.ObjectCount()) + " objects left");
  engine::World::SetCurrent(nullptr);
}
BENCHMARK(BM_CopyLiveEffect)->Unit(benchmark::kMicrosecond);

}  // namespace
