// The heaviest skill: a freezing meteor shower (2 to 5 meteors) over a full wave of enemies. Each landing
// spawns an explosion and its copy, then hurts every enemy and freezes it under an ice of its own (an
// effect and its copy), all with the shipped effect templates. Timed: the cast frame and the three frames
// round the landings (1 s later); the frames in between are not.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/LogCapture.h"
#include "engine/TemplateAsset.h"
#include "engine/World.h"
#include "game/FightManager.h"
#include "game/Game.h"
#include "game/Map/MapManager.h"
#include "game/PNJ/Enemy.h"
#include "game/PNJ/SkillManager.h"
#include "game/Tools/FxTools.h"

namespace {

void BM_FreezeMeteorShower(benchmark::State& state) {
  engine::LogCapture quiet;
  const int enemies = static_cast<int>(state.range(0));
  engine::World world;
  engine::World::SetCurrent(&world);
  auto* game = world.CreateGameObject("Game", nullptr, false)->AddComponent<game::Game>();
  game->trash = world.CreateGameObject("Trash")->transform();
  auto* fx = world.CreateGameObject("FxTools")->AddComponent<game::FxTools>();
  for (const char* name : {"ForceSpeedPower", "ForceSpeedPowerExplosion", "SpeedPower", "Poof"})
    fx->templates.push_back({name, engine::Template<engine::GameObject>::FromPath(std::string("Fx/") + name)});
  game->fxTool = fx;
  game::QBBehaviour::GAME = game;
  auto* maps = world.CreateGameObject("MapManager")->AddComponent<game::MapManager>();
  game->currentMapManager = maps;
  auto* fight = world.CreateGameObject("FightManager")->AddComponent<game::FightManager>();
  maps->fightManager = fight;
  for (int i = 0; i < enemies; ++i) {
    engine::GameObject* o = world.CreateGameObject("Enemy", nullptr, false);
    o->transform()->SetPosition(engine::Vector3(static_cast<float>(i % 5) * 2, 0, static_cast<float>(i / 5) * 2));
    auto* enemy = o->AddComponent<game::Enemy>();
    enemy->life = 1 << 30;
    o->SetActive(true);
    fight->enemies.emplace_back(enemy);
  }
  auto* caster = world.CreateGameObject("Caster")->AddComponent<game::SkillManager>();
  world.Step(1.0f / 60);

  for (auto _ : state) {
    caster->EnableFreezeMeteoriteSkill();
    world.Step(1.0f / 60);
    state.PauseTiming();
    for (int i = 0; i < 57; ++i) world.Step(1.0f / 60);
    state.ResumeTiming();
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);  // the landings fall in these frames
    state.PauseTiming();
    for (int i = 0; i < 300; ++i) world.Step(1.0f / 60);  // the effects end, the enemies thaw
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(world.ObjectCount());
  game::QBBehaviour::GAME.Reset();
  engine::World::SetCurrent(nullptr);
}
BENCHMARK(BM_FreezeMeteorShower)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
