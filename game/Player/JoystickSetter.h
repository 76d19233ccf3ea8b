#pragma once
// Steers the player with the DynamicJoystick on the same object. Each frame: while the joystick is held,
// Player.Move with the joystick's direction and its heading in the camera rig's frame; on the first frame
// it is free again, Player.Release once.
#include "engine/Math.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class DynamicJoystick;

class JoystickSetter : public QBBehaviour {
 public:
  engine::Ref<DynamicJoystick> dynamicJoystick;

  // Heading in degrees (-180..180, clockwise seen from above, 0 along world +z) of a joystick direction read
  // in the frame of a rig with this orientation: up walks along the rig's forward, flattened. A zero
  // direction gives 0.
  static float YawFromCamera(engine::Vector2 direction, const engine::Quaternion& rigRotation);

 protected:
  // Finds the DynamicJoystick on this object (logged when there is none).
  void Awake() override;
  void Update() override;

 private:
  bool _isActive = false;  // the joystick was held on the previous frame
  bool reportedNoRig = false;
};

}  // namespace game
