// The largest fight in the shipped scene, headless (no window: nothing is drawn): eight monsters at the top
// capacity against level 30's ten enemies.
// - BM_FightFrames plays whole fights from the start (the fight button's frame, which spawns the wave) to
//   the win: the mean and the heaviest frame, the heaviest after the start, in processor time of the game's
//   thread, with the heap allocations per frame; and apart the start frame of the process's first fight,
//   which also loads the enemies' assets.
// - BM_FightCrowdUpdate is one crowd update of that fight in the arena once the two sides have met, each
//   agent sent to its target's position first as the fighters' steering does.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Navigation/NavigationSystem.h"
#include "engine/TemplateAsset.h"
#include "game/FightManager.h"
#include "game/Game.h"
#include "game/GameSession.h"
#include "game/Laboratory/Laboratory.h"
#include "game/Map/MapManager.h"
#include "game/PNJ/Creature.h"
#include "game/PNJ/Enemy.h"
#include "game/Tools/IA.h"

namespace {

// Seconds of this thread's processor time: a frame's cost without the time the machine gave to others.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The scene at level 30 and the top capacity, its eight monsters stacked, the fight not started yet.
struct LargestFight {
  explicit LargestFight(uint64_t seed) {
    engine::Debug::SetConsoleEnabled(false);
    session = std::make_unique<game::GameSession>(game::SessionOptions{.seed = seed});
    session->Start();
    session->Store().SetInt("LEVEL1", 30);
    session->Store().SetInt("STACKLEVEL1", 6);
    session->Step();
    game::QBBehaviour::GAME->SetState(game::Game::States::Playing);
    const engine::Vector3 at(4, 0, 4.2f);
    const engine::Quaternion turn(1, 0, 0, 0);
    for (const char* kind : {"SpeedMonster", "SpeedMonster", "SpeedMonster", "LifeMonster", "LifeMonster",
                             "DinoMonster", "DinoMonster", "ForceMonster"}) {
      session->World().Instantiate(engine::TemplateAsset::Load(std::string("Creatures/") + kind), &at, &turn);
      Frames(30);
    }
    Frames(240);
  }
  ~LargestFight() { session->Quit(); }
  game::FightManager* fights() const { return game::QBBehaviour::GAME->currentMapManager->fightManager.Get(); }
  bool Playing() const { return game::QBBehaviour::GAME->state() == game::Game::States::Playing; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) session->Step();
  }
  std::unique_ptr<game::GameSession> session;
};

void BM_FightFrames(benchmark::State& state) {
  // The process's first fight also loads the enemies' materials, clips and controllers: measured apart.
  double firstStart = 0;
  {
    LargestFight cold(0);
    const double start = ThreadSeconds();
    cold.fights()->InitializeFight();
    cold.session->Step();
    firstStart = ThreadSeconds() - start;
  }
  double totalSeconds = 0, heaviest = 0, heaviestAfterStart = 0;
  int64_t frames = 0, allocations = 0, won = 0, fights = 0;
  uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    LargestFight f(seed++);
    state.ResumeTiming();
    for (bool first = true; first || (f.Playing() && frames < 60 * 600); first = false) {
      const long allocationsBefore = gAllocations.load();
      const double start = ThreadSeconds();
      if (first) f.fights()->InitializeFight();  // what the fight button does inside its frame
      f.session->Step();
      const double seconds = ThreadSeconds() - start;
      allocations += gAllocations.load() - allocationsBefore;
      totalSeconds += seconds;
      heaviest = std::max(heaviest, seconds);
      if (!first) heaviestAfterStart = std::max(heaviestAfterStart, seconds);
      ++frames;
    }
    won += game::QBBehaviour::GAME->state() == game::Game::States::Win;
    ++fights;
    state.PauseTiming();
    f.session->Quit();
    state.ResumeTiming();
  }
  state.counters["frame_mean_us"] = totalSeconds / static_cast<double>(std::max<int64_t>(frames, 1)) * 1e6;
  state.counters["frame_max_us"] = heaviest * 1e6;
  state.counters["frame_max_after_start_us"] = heaviestAfterStart * 1e6;
  state.counters["frames/fight"] = static_cast<double>(frames) / static_cast<double>(std::max<int64_t>(fights, 1));
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(frames, 1));
  state.counters["first_start_us"] = firstStart * 1e6;
  state.counters["won"] = static_cast<double>(won) / static_cast<double>(std::max<int64_t>(fights, 1));
}
BENCHMARK(BM_FightFrames)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_FightCrowdUpdate(benchmark::State& state) {
  LargestFight f(1);
  f.fights()->InitializeFight();
  f.Frames(60 * 6);  // the order to attack came, the two sides have met
  std::vector<game::IA*> steering;
  for (const auto& ref : *f.fights()->creatures)
    if (game::Creature* c = ref.Get()) steering.push_back(c->ia.Get());
  for (const auto& ref : f.fights()->enemies)
    if (game::Enemy* e = ref.Get()) steering.push_back(e->ia.Get());
  engine::NavigationSystem& nav = engine::NavigationSystem::Of(f.session->World());
  const long allocationsBefore = gAllocations.load();
  int64_t updates = 0;
  for (auto _ : state) {
    for (game::IA* ia : steering)
      if (ia && ia->target) ia->navMeshAgent->SetDestination(ia->target->position());
    nav.Run(engine::FramePhase::Navigation, 1.0f / 60);
    ++updates;
  }
  state.counters["agents"] = nav.AgentCount();
  state.counters["allocs/update"] =
      static_cast<double>(gAllocations.load() - allocationsBefore) / static_cast<double>(std::max<int64_t>(updates, 1));
}
BENCHMARK(BM_FightCrowdUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
