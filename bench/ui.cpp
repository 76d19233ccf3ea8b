// UI hit tests, layout and a tap through the event system over a screen of 200 widgets (goal: a hit test
// under 20 us). Each widget is a button with its image and a label that takes no hits, in panels of 20.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Input/Input.h"
#include "engine/Render/InputEvent.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIScreen.h"
#include "engine/World.h"

namespace {

using namespace engine;
using namespace engine::ui;

struct Screenful {
  World world;
  UIScreen& screen = UIScreen::Of(world);
  int clicks = 0;
  std::vector<ScopedConnection> links;

  Screenful() {
    screen.SetScreenSize({1248, 2688});
    GameObject* root = world.CreateGameObject("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    for (int p = 0; p < 10; ++p) {
      GameObject* panel = world.CreateGameObject("Panel " + std::to_string(p), root->transform());
      RectTransform* pr = RectTransform::Of(panel);
      pr->anchorMin = {0, p / 10.0f};
      pr->anchorMax = {1, (p + 1) / 10.0f};
      pr->sizeDelta = {0, 0};
      panel->AddComponent<Image>()->color = {0, 0, 0, 0.2f};
      for (int i = 0; i < 20; ++i) {
        GameObject* go = world.CreateGameObject("Button " + std::to_string(i), panel->transform());
        RectTransform* r = RectTransform::Of(go);
        r->anchorMin = r->anchorMax = {(i % 5 + 0.5f) / 5.0f, (i / 5 + 0.5f) / 4.0f};
        r->sizeDelta = {200, 50};
        go->AddComponent<Image>();
        links.push_back(go->AddComponent<Button>()->onClick.Connect([this] { ++clicks; }));
        GameObject* label = world.CreateGameObject("Label", go->transform());
        RectTransform* lr = RectTransform::Of(label);
        lr->anchorMin = {0, 0};
        lr->anchorMax = {1, 1};
        lr->sizeDelta = {0, 0};
        Text* t = label->AddComponent<Text>();
        t->text = "Button";
        t->raycastTarget = false;
      }
    }
    screen.Layout();
  }
};

// The first button drawn (bottom left): every graphic drawn after it is tested first.
void BM_HitTestBottomWidget(benchmark::State& state) {
  Screenful s;
  const Vector2 at(1248 * 0.1f, 2688 * 0.0125f);
  if (!s.screen.Raycast(at)) state.SkipWithError("nothing hit");
  for (auto _ : state) benchmark::DoNotOptimize(s.screen.Raycast(at));
}
BENCHMARK(BM_HitTestBottomWidget)->Unit(benchmark::kMicrosecond);

// A point between widgets: only the panel behind them takes it.
void BM_HitTestBetweenWidgets(benchmark::State& state) {
  Screenful s;
  const Vector2 at(1248 * 0.2f, 2688 * 0.05f);
  for (auto _ : state) benchmark::DoNotOptimize(s.screen.Raycast(at));
}
BENCHMARK(BM_HitTestBetweenWidgets)->Unit(benchmark::kMicrosecond);

void BM_Layout200Widgets(benchmark::State& state) {
  Screenful s;
  for (auto _ : state) s.screen.Layout();
}
BENCHMARK(BM_Layout200Widgets)->Unit(benchmark::kMicrosecond);

// A full tap: layout, two hit tests, down, up and click dispatch.
void BM_TapThroughEventSystem(benchmark::State& state) {
  Screenful s;
  EventSystem& events = EventSystem::Of(s.world);
  render::InputEvent down, up;
  down.type = render::InputEventType::PointerDown;
  up.type = render::InputEventType::PointerUp;
  down.position = up.position = s.screen.ToWindow({1248 * 0.5f, 2688 * 0.5125f});
  for (auto _ : state) {
    s.screen.MarkDirty();
    Input::QueueEvent(down);
    Input::QueueEvent(up);
    Input::BeginFrame();
    events.Process();
  }
  if (s.clicks == 0) state.SkipWithError("no click");
}
BENCHMARK(BM_TapThroughEventSystem)->Unit(benchmark::kMicrosecond);

}  // namespace
