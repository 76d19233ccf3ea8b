#pragma once
// A world with a screen-space canvas for UI tests, and helpers that build widgets and feed input the way the
// window does (through engine::Input), handled at once.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Input/Input.h"
#include "engine/Render/InputEvent.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIScreen.h"
#include "engine/World.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

struct Placement {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 size{100, 100};
  Vector2 position{0, 0};
};

class UITest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  UITest() {
    Input::Reset();
    World::SetCurrent(&world);
    screen.SetScreenSize({1248, 2688});
    canvasObject = world.CreateGameObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }
  ~UITest() override {
    World::SetCurrent(nullptr);
    Input::Reset();
  }

  // An object with a rect transform under parent (the canvas by default).
  RectTransform* Rect(const std::string& name, const Placement& p = {}, GameObject* parent = nullptr) {
    GameObject* go = world.CreateGameObject(name, (parent ? parent : canvasObject)->transform());
    RectTransform* rt = RectTransform::Of(go);
    rt->anchorMin = p.anchorMin;
    rt->anchorMax = p.anchorMax;
    rt->pivot = p.pivot;
    rt->sizeDelta = p.size;
    rt->SetAnchoredPosition(p.position);
    return rt;
  }
  // The same with an Image that takes hits.
  Image* Picture(const std::string& name, const Placement& p = {}, GameObject* parent = nullptr) {
    return Rect(name, p, parent)->gameObject->AddComponent<Image>();
  }
  template <class T>
  T* Widget(const std::string& name, const Placement& p = {}, GameObject* parent = nullptr) {
    return Picture(name, p, parent)->gameObject->template AddComponent<T>();
  }

  // An event queued as the window queues it, made the frame's input and handled now.
  void Handle(const render::InputEvent& e) {
    Input::QueueEvent(e);
    Input::BeginFrame();
    EventSystem::Of(world).Process();
  }
  // Pointer input in UI screen pixels (y up), handled at once.
  void Send(render::InputEventType type, int id, Vector2 at) {
    render::InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.position = screen.ToWindow(at);
    e.pressed = type == render::InputEventType::PointerMove;
    Handle(e);
  }
  void Down(int id, Vector2 at) { Send(render::InputEventType::PointerDown, id, at); }
  void MoveTo(int id, Vector2 at) { Send(render::InputEventType::PointerMove, id, at); }
  void Up(int id, Vector2 at) { Send(render::InputEventType::PointerUp, id, at); }
  void Tap(Vector2 at, int id = 0) {
    Down(id, at);
    Up(id, at);
  }
  // The centre of the rect in UI screen pixels after a fresh layout.
  Vector2 Centre(const Component* c) {
    screen.Layout();
    return RectTransform::Of(c->gameObject)->ScreenPointAt({0.5f, 0.5f});
  }

  World world;
  UIScreen& screen = UIScreen::Of(world);
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace uitest
