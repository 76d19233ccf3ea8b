#pragma once
// A player's finger on the real scene run headless: taps where a widget is drawn and walks the scientist by
// dragging the on-screen joystick. It only queues input events; it never sets state, money or flags.
#include <string>

#include "engine/Application.h"
#include "engine/Input/Input.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Render/InputEvent.h"
#include "engine/UI/RectTransform.h"
#include "game/Cam.h"
#include "game/GameSession.h"
#include "game/Player/Character.h"

namespace e2e {

// The component T of the scene object of that name (inactive ones included), or nullptr.
template <class T>
T* Find(engine::World& world, const std::string& objectName) {
  for (engine::GameObject* root : world.RootObjects())
    for (T* c : root->GetComponentsInChildren<T>(true))
      if (c->gameObject->name == objectName) return c;
  return nullptr;
}

// The centre of a holder's pad (its trigger box) on the floor.
inline engine::Vector3 PadOf(engine::Component* holder) {
  auto* pad = holder->gameObject->GetComponent<engine::BoxCollider>();
  return holder->transform->TransformPoint(pad ? pad->center : engine::Vector3(0));
}

class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(game::GameSession& run) : session(run) {}

  void Frames(int n) {
    for (int i = 0; i < n; ++i) session.Step();
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  // Taps the middle of a widget as drawn in the last frame. False when it is not on screen.
  bool Tap(const engine::ui::RectTransform* widget) {
    if (!widget || !widget->gameObject->activeInHierarchy() || !widget->IsOnScreen()) return false;
    const engine::Vector2 ui = widget->ScreenPointAt(engine::Vector2(0.5f));
    const engine::Vector2 at(ui.x, engine::Screen::height() - ui.y);  // input pixels have y down
    Queue(engine::render::InputEventType::PointerDown, at);
    Frames(1);
    Queue(engine::render::InputEventType::PointerUp, at);
    Frames(1);
    return true;
  }

  engine::Vector3 ModelXZ() const { return game::Character::Current()->transform->position() * engine::Vector3(1, 0, 1); }

  // Walks the model to target (x, z) by dragging the joystick towards it in the rig's frame; the finger is
  // lifted within tolerance and the model glides to a stop. False when it does not get there in time.
  bool WalkTo(engine::Vector3 target, float tolerance = 0.25f, int maxFrames = 60 * 30) {
    target.y = 0;
    const engine::Vector2 press(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.7f);
    const float reach = engine::Screen::width() * 0.25f;  // well past the joystick's rim: full strength
    Queue(engine::render::InputEventType::PointerDown, press);
    Frames(1);
    bool arrived = false;
    for (int frame = 0; frame < maxFrames && !arrived; ++frame) {
      const engine::Vector3 towards = target - ModelXZ();
      if (glm::length(towards) < tolerance) {
        arrived = true;
        break;
      }
      // World direction into the rig's frame, then onto the screen (joystick up is screen up, y down).
      const engine::Vector3 local = glm::inverse(game::QBBehaviour::CAM->transform->rotation()) * glm::normalize(towards);
      const engine::Vector2 stick = glm::normalize(engine::Vector2(local.x, local.z));
      Queue(engine::render::InputEventType::PointerMove, press + engine::Vector2(stick.x, -stick.y) * reach);
      Frames(1);
    }
    Queue(engine::render::InputEventType::PointerUp, press);
    Frames(10);
    return arrived;
  }

 private:
  static void Queue(engine::render::InputEventType type, engine::Vector2 at) {
    engine::render::InputEvent e;
    e.type = type;
    e.pointerId = 1;
    e.position = at;
    e.pressed = type == engine::render::InputEventType::PointerMove;
    engine::Input::QueueEvent(e);
  }

  game::GameSession& session;
};

}  // namespace e2e
