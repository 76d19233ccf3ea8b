// One frame of the main scene: headless (no window: nothing gathered or drawn) and drawn into a hidden
// offscreen window (SDL_VIDEODRIVER=offscreen, Mesa); and the per-frame gathering of many mesh renderers.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include <epoxy/gl.h>

#include "engine/Camera/Camera.h"
#include "engine/Debug.h"
#include "engine/LogCapture.h"
#include "engine/Scene/GameWindow.h"
#include "engine/Scene/MeshRenderer.h"
#include "engine/Scene/SceneRenderer.h"
#include "game/GameSession.h"

namespace {

void BM_MainSceneFrameHeadless(benchmark::State& state) {
  engine::LogCapture quiet;
  game::GameSession session(game::SessionOptions{.seed = 1});
  session.Start();
  session.Step();  // the level is built on the first frame
  for (auto _ : state) session.Step();
  state.SetLabel(std::to_string(session.World().ObjectCount()) + " objects");
  session.Quit();
}
BENCHMARK(BM_MainSceneFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_MainSceneFrameOffscreen(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::LogCapture quiet;
  engine::GameWindow window;
  if (!window.Open(engine::render::WindowDesc{.vsync = false, .hidden = true})) {
    state.SkipWithError("no offscreen window");
    return;
  }
  game::GameSession session(game::SessionOptions{.seed = 1, .window = &window});
  session.Start();
  session.Step();
  for (auto _ : state) {
    window.PollEvents();
    session.Step();
    glFinish();  // count the GPU's (llvmpipe's) work, not only its queueing
    window.Present();
  }
  state.SetLabel(std::to_string(window.GetRenderer().LastStats().drawCalls) + " draw calls");
  session.Quit();
}
BENCHMARK(BM_MainSceneFrameOffscreen)->Unit(benchmark::kMicrosecond);

void BM_GatherMeshRenderers(benchmark::State& state) {
  engine::World world;
  engine::World::SetCurrent(&world);
  for (int i = 0; i < state.range(0); ++i) {
    engine::GameObject* go = world.CreateGameObject("Box");
    go->transform()->SetPosition({static_cast<float>(i % 100), 0.0f, static_cast<float>(i / 100)});
    go->AddComponent<engine::MeshRenderer>();
  }
  engine::SceneRenderer& scene = *engine::SceneRenderer::Of(world);
  std::vector<engine::render::DrawItem> items;
  for (auto _ : state) {
    scene.BuildDrawList(items);
    benchmark::DoNotOptimize(items.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  engine::World::SetCurrent(nullptr);
}
BENCHMARK(BM_GatherMeshRenderers)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
