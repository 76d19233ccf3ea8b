#pragma once
// The camera rig: one real camera and six virtual cameras. A current camera of priority 1 among the human,
// tutorial, robot-build, robot-launch and computer views (all others 0) decides the live view, beside a
// fight camera that is switched on for fights and set to priority 5 or 0 by the player's choice. Shakes
// act on the current camera's noise.
#include "engine/Camera/Camera.h"
#include "engine/Camera/VirtualCamera.h"
#include "engine/Math.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class Cam : public QBBehaviour {
 public:
  engine::Ref<engine::Camera> qbCamera;
  engine::Ref<engine::VirtualCamera> humanCam;
  engine::Ref<engine::VirtualCamera> fightCam;
  engine::Ref<engine::VirtualCamera> RobotBuildCam;
  engine::Ref<engine::VirtualCamera> RobotBuildStep2Cam;
  engine::Ref<engine::VirtualCamera> tutoCam;
  engine::Ref<engine::VirtualCamera> computeurCam;
  engine::Ref<engine::VirtualCamera> currentCam;  // the view last switched to; none only inside a switch

  void SwitchToHuman();
  void SwitchToRobotBuildCam();
  void SwitchToRobotBuildStep2Cam();
  void SwitchToTutoCam(engine::Transform* target);
  void SwitchToComputeur();
  // Switches the fight view's object on or off.
  void EnableFightCamera(bool enable);
  void IsFightCamPriority(bool priority);
  bool IsFightCameraEnabled() const;
  // Noise amplitude gain 1, 5 or 10 on the current camera; stopped after duration seconds (game time).
  void CamShakeMini(float duration);
  void CamShakeLight(float duration);
  void CamShakeHeavy(float duration);
  void StopCamShake();
  // Shakes the real camera's position for duration seconds, then puts it back.
  void CamShake(float duration, float strength);

  const engine::Vector3& basePosition() const { return _basePos; }
  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ResetCams();
  void MakeCurrent(engine::VirtualCamera* cam);
  void Shake(float gain, float duration);

  engine::Vector3 _basePos{0};
  engine::RoutineId shakeRoutine = 0;
};

}  // namespace game
