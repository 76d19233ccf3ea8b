#pragma once
// Keeps a world-space canvas parallel to a camera's view: after each frame's updates the object looks along
// the camera's forward direction (world up), so its text reads straight on from anywhere on screen. The
// camera is chosen once, on the first frame: customCam when useCumtomCam is set and it exists, otherwise
// the camera rig's real camera.
#include "engine/Transform.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class CanvasWorldFollower : public QBBehaviour {
 public:
  bool useCumtomCam = false;
  engine::Ref<engine::Transform> customCam;

  // The camera followed (none before the first frame, or when there is no camera at all).
  engine::Transform* targetCam() const { return _targetCam.Get(); }

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::Transform> _targetCam;
};

}  // namespace game
