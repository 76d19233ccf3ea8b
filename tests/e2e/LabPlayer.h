#pragma once
// A scripted player in the real scene, headless or drawn into an offscreen window: it starts where a player
// starts (the shipped scene over a data directory) and acts only through pointer events on the on-screen
// joystick. Reads of the game's state are for checking, never for steering it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "e2e/GameRun.h"
#include "engine/Application.h"
#include "engine/Input/Input.h"
#include "engine/LogCapture.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "game/Cam.h"
#include "game/Packages/Joystick/Joystick.h"
#include "game/GameSession.h"
#include "game/PNJ/Creature.h"
#include "game/Player/Character.h"

namespace e2e {

class LabPlayer {
 public:
  // A fresh run over dir (created empty when fresh), drawn into window when one is given.
  explicit LabPlayer(const std::filesystem::path& dir, engine::GameWindow* window = nullptr, uint64_t seed = 11) {
    session = std::make_unique<game::GameSession>(game::SessionOptions{.dataDir = dir, .seed = seed, .window = window});
    EXPECT_TRUE(session->Start());
    session->Step();
  }
  ~LabPlayer() { session->Quit(); }

  engine::World& world() { return session->World(); }
  game::Character* character() const { return game::Character::Current(); }
  engine::Transform* model() const { return character()->transform; }
  engine::Vector3 ModelXZ() const { return model()->position() * engine::Vector3(1, 0, 1); }
  int64_t PhysicsSteps() { return engine::PhysicsWorld::Of(world()).StepCount(); }

  // Runs n frames; onFrame (when set) runs after each.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      session->Step();
      if (onFrame) onFrame();
    }
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

  // Walks the model to target (x, z) by dragging the joystick towards it in the rig's frame, at full tilt
  // and lightly for the last metre; the finger is lifted within tolerance, or as soon as `until` holds (what
  // the player sees happen), and the model glides to a stop. False when neither comes within maxFrames.
  bool WalkTo(engine::Vector3 target, float tolerance = 0.25f, int maxFrames = 60 * 30,
              const std::function<bool()>& until = nullptr) {
    target.y = 0;
    Press();
    bool arrived = false;
    for (int frame = 0; frame < maxFrames; ++frame) {
      const engine::Vector3 towards = target - ModelXZ();
      const float distance = glm::length(towards);
      if (distance < tolerance || (until && until())) {
        arrived = true;
        break;
      }
      // Near the goal a light touch: the glide after the release stays within the tolerance.
      Drag(towards, distance < 1.0f ? 0.3f : 1.0f);
      Frames(1);
    }
    Release();
    return arrived;
  }
  // Holds the joystick towards a world direction (x, z) at the given tilt for the given time, then lets go.
  void Push(engine::Vector3 direction, float seconds, float tilt = 1.0f) {
    Press();
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      Drag(direction, tilt);
      Frames(1);
    }
    Release();
  }

  void Press() {
    Queue(engine::render::InputEventType::PointerDown, PressPoint());
    Frames(1);
  }
  // Moves the finger so the joystick reads a world direction at the given tilt (0..1).
  void Drag(engine::Vector3 direction, float tilt) {
    direction.y = 0;
    if (glm::length(direction) < 1e-6f) return;
    const engine::Vector3 local = glm::inverse(game::QBBehaviour::CAM->transform->rotation()) * glm::normalize(direction);
    const engine::Vector2 stick = glm::normalize(engine::Vector2(local.x, local.z));
    // Full tilt stops just inside the rim, so the background never trails the finger.
    const float reach = JoystickRadius() * std::min(tilt, 0.98f);
    Queue(engine::render::InputEventType::PointerMove, PressPoint() + engine::Vector2(stick.x, -stick.y) * reach);
  }
  void Release() {
    Queue(engine::render::InputEventType::PointerUp, PressPoint());
    Frames(12);
  }

  // The joystick's radius in window pixels: a drag this far is full tilt.
  float JoystickRadius() {
    for (game::Joystick* j : All<game::Joystick>())
      if (engine::ui::RectTransform* bg = j->background.Get())
        if (engine::ui::Canvas* c = bg->gameObject->GetComponentInParent<engine::ui::Canvas>())
          return 0.5f * bg->rect().width * c->scaleFactor();
    ADD_FAILURE() << "the scene has no joystick in a canvas";
    return 1;
  }
  static engine::Vector2 PressPoint() { return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.75f}; }

  // The centre of a holder's pad (its trigger box) on the floor.
  static engine::Vector3 PadOf(engine::Component* holder) {
    auto* pad = holder->gameObject->GetComponent<engine::BoxCollider>();
    engine::Vector3 p = holder->transform->TransformPoint(pad ? pad->center : engine::Vector3(0));
    p.y = 0;
    return p;
  }

  template <class T>
  T* Find(const std::string& objectName) {
    for (engine::GameObject* root : world().RootObjects())
      for (T* c : root->GetComponentsInChildren<T>(true))
        if (c->gameObject->name == objectName) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> out;
    for (engine::GameObject* root : world().RootObjects())
      for (T* c : root->GetComponentsInChildren<T>()) out.push_back(c);
    return out;
  }

  engine::LogCapture logs;
  std::unique_ptr<game::GameSession> session;
  std::function<void()> onFrame;

 private:
  static void Queue(engine::render::InputEventType type, engine::Vector2 at) {
    engine::render::InputEvent e;
    e.type = type;
    e.pointerId = 1;
    e.position = at;
    e.pressed = type == engine::render::InputEventType::PointerMove;
    engine::Input::QueueEvent(e);
  }
};

}  // namespace e2e
