// Engine core costs: per-frame Update dispatch, template instantiation, and the frame of an empty world.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/World.h"

namespace {

using engine::GameObject;
using engine::World;

constexpr float kDt = 1.0f / 60;

}  // namespace

// Outside the anonymous namespace and never inlined, so the baseline below stays a real call through the
// vtable (a guessed target would be inlined otherwise) and both benchmarks run the same body.
struct BenchTicker : engine::Behaviour {
  int ticks = 0;
  [[gnu::noinline]] void Update() override { ++ticks; }
};

namespace {

using Ticker = BenchTicker;

struct BenchMover : engine::Behaviour {
  engine::Vector3 velocity{0};
  float speed = 0;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("velocity", velocity);
    v.Field("speed", speed);
  }
  void Update() override { transform->Translate(velocity * speed * kDt); }
};

struct BenchHealth : engine::Behaviour {
  int hp = 0;
  float regen = 0;
  std::string label;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("hp", hp);
    v.Field("regen", regen);
    v.Field("label", label);
  }
};

// Gives the template a reference to resolve by id, next to the plain numbers and strings of the
// other two.
struct BenchLink : engine::Component {
  engine::Ref<GameObject> target;
  void VisitFields(engine::FieldVisitor& v) override { v.Field("target", target); }
};

// Runs during static initialization, before any benchmark. The names must match the "type" strings
// in HundredObjectTemplate. Ticker is missing because it is added by its C++ type and not from a
// template.
const bool registered = engine::RegisterComponent<BenchMover>("BenchMover") &&
                        engine::RegisterComponent<BenchHealth>("BenchHealth") &&
                        engine::RegisterComponent<BenchLink>("BenchLink");

// A root with 11 groups of 9 children: 100 objects, each with a mover, a health and a link to the root.
std::string HundredObjectTemplate() {
  // The name doubles as the id, so it must be unique in the template. Both arguments are pasted
  // into the JSON unescaped; children is a comma-separated list without brackets, and an empty one
  // leaves the key out.
  auto object = [](const std::string& name, const std::string& children) {
    return R"({"name": ")" + name + R"(", "id": ")" + name + R"(", "position": [1, 2, 3], "components": [
        {"type": "BenchMover", "fields": {"velocity": [1, 0, 0], "speed": 2.5}},
        {"type": "BenchHealth", "fields": {"hp": 100, "regen": 0.5, "label": "unit"}},
        {"type": "BenchLink", "fields": {"target": {"ref": "root"}}}])" +
           (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
  };
  std::string groups;
  // 1 root + 11 groups + 11 * 8 members = 100 objects. Numbering by g * 8 + m keeps the ids apart:
  // the last member (g = 10, m = 7) is m87.
  for (int g = 0; g < 11; ++g) {
    std::string members;
    for (int m = 0; m < 8; ++m) members += (m ? "," : "") + object("m" + std::to_string(g * 8 + m), "");
    groups += (g ? "," : "") + object("g" + std::to_string(g), members);
  }
  return R"({"root": )" + object("root", groups) + "}";
}

void BM_UpdateDispatch(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  World world;
  World::SetCurrent(&world);
  for (int i = 0; i < count; ++i) world.CreateGameObject("ticker")->AddComponent<Ticker>();
  world.Step(kDt);  // Start, and the empty FixedUpdate/LateUpdate leave their lists
  for (auto _ : state) world.Step(kDt);
  // kIsRate divides the number of Update calls by the elapsed time and kInvert turns that over,
  // giving seconds per call: a 50 us frame of 10,000 tickers shows as 5 ns.
  state.counters["per_update"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // The world is a local that dies on return, so the global pointer to it is cleared first.
  World::SetCurrent(nullptr);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The floor of BM_UpdateDispatch: one virtual Update call per behaviour over the same objects, in
// creation order, with no world around it.
void BM_BareVirtualUpdate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  World world;
  World::SetCurrent(&world);
  std::vector<Ticker*> tickers;
  for (int i = 0; i < count; ++i) tickers.push_back(world.CreateGameObject("ticker")->AddComponent<Ticker>());
  world.Step(kDt);
  for (auto _ : state) {
    for (Ticker* t : tickers) {
      benchmark::DoNotOptimize(t);
      t->Update();
    }
  }
  state.counters["per_update"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  World::SetCurrent(nullptr);
}
BENCHMARK(BM_BareVirtualUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A current world and the parsed 100-object template.
struct HundredObjects {
  World world;
  std::unique_ptr<engine::TemplateAsset> asset =
      engine::TemplateAsset::FromText(HundredObjectTemplate(), "Bench/Hundred");
  HundredObjects() { World::SetCurrent(&world); }
  ~HundredObjects() { World::SetCurrent(nullptr); }
  // False (the run marked skipped) when the template did not parse.
  bool Ready(benchmark::State& state) const {
    if (!asset) state.SkipWithError("template did not parse");
    return asset != nullptr;
  }
};

void BM_Instantiate100Objects(benchmark::State& state) {
  HundredObjects s;
  World& world = s.world;
  if (!s.Ready(state)) return;
  for (auto _ : state) {
    GameObject* root = world.Instantiate(s.asset.get());
    benchmark::DoNotOptimize(root);
    if (world.ObjectCount() != 100) {
      state.SkipWithError("the template did not build 100 objects");
      break;
    }
    state.PauseTiming();
    world.Destroy(root);
    world.Step(kDt);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate100Objects)->Unit(benchmark::kMicrosecond);

// The other half: the end of frame that destroys the 100-object tree (every system of the world is told).
void BM_Destroy100Objects(benchmark::State& state) {
  HundredObjects s;
  World& world = s.world;
  if (!s.Ready(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    GameObject* root = world.Instantiate(s.asset.get());
    world.Step(kDt);  // Start runs
    state.ResumeTiming();
    world.Destroy(root);
    world.Step(kDt);
    if (world.ObjectCount() != 0) {
      state.SkipWithError("the tree was not destroyed");
      break;
    }
  }
}
BENCHMARK(BM_Destroy100Objects)->Unit(benchmark::kMicrosecond);

// The fixed cost of a frame, to be subtracted when reading the figures of populated worlds.
void BM_StepEmptyWorld(benchmark::State& state) {
  World world;
  World::SetCurrent(&world);
  for (auto _ : state) world.Step(kDt);
  World::SetCurrent(nullptr);
}
BENCHMARK(BM_StepEmptyWorld);

}  // namespace
