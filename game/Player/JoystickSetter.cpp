/*
 * Polls the joystick beside it and turns its held or free state into calls on the player. Awake
 * looks the joystick up once; Update compares its state with the one remembered from the previous
 * frame, which is how a release is told from a stick that was idle all along. Camera rig and
 * player are fetched anew when needed, so either may come or go between frames.
 */
#include "game/Player/JoystickSetter.h"

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/Cam.h"
#include "game/Packages/Joystick/DynamicJoystick.h"
#include "game/Player/Player.h"

namespace game {

static const bool registered = engine::RegisterComponent<JoystickSetter>("JoystickSetter");

float JoystickSetter::YawFromCamera(engine::Vector2 direction, const engine::Quaternion& rigRotation) {
  engine::Vector3 v(direction.x, 0, direction.y);
  v = glm::length(v) > 1e-5f ? glm::normalize(v) : engine::Vector3(0);
  const engine::Vector3 w = rigRotation * v;
  // World x and z are laid into x and y, and the angle to "up" is unsigned, so the sign comes from
  // w.x. With an unrotated rig, direction (-1, 0) gives w = (-1, 0, 0), an angle of 90 and a
  // result of -90.
  const float angle = engine::math::Angle(engine::Vector3(w.x, w.z, 0), engine::Vector3(0, 1, 0));
  return w.x < 0 ? -angle : angle;
}

void JoystickSetter::Awake() {
  QBBehaviour::Awake();
  dynamicJoystick = gameObject->GetComponent<DynamicJoystick>();
  if (!dynamicJoystick)
    engine::Debug::LogError("JoystickSetter on '" + gameObject->name + "' has no DynamicJoystick beside it; the player will not walk", gameObject);
}

void JoystickSetter::Update() {
  const DynamicJoystick* joystick = dynamicJoystick.Get();
  if (!joystick) return;
  if (joystick->isActive) {
    const Cam* rig = CAM.Get();
    if (!rig && !reportedNoRig) engine::Debug::LogError("JoystickSetter: no camera rig (Cam); directions are read in the world's frame");
    // Re-arms once a rig is found, so each stretch without one logs a single error.
    reportedNoRig = !rig;
    const engine::Vector2 direction = joystick->Direction();
    const float yaw = YawFromCamera(direction, rig ? rig->transform->rotation() : engine::Quaternion(1, 0, 0, 0));
    if (Player* p = PLAYER.Get()) p->Move(yaw, direction);
  } else if (_isActive) {
    if (Player* p = PLAYER.Get()) p->Release();
  }
  _isActive = joystick->isActive;
}

}  // namespace game
