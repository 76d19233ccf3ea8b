/*
 * Start settles which transform to follow and LateUpdate only reads it, so changing customCam or
 * useCumtomCam afterwards has no effect. If that transform is missing or goes away, the canvas is
 * left as it is.
 */
#include "game/Tools/CanvasWorldFollower.h"

#include "engine/Camera/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "game/Cam.h"

namespace game {

static const bool registered = engine::RegisterComponent<CanvasWorldFollower>("CanvasWorldFollower");

void CanvasWorldFollower::VisitFields(engine::FieldVisitor& v) {
  v.Field("useCumtomCam", useCumtomCam);
  v.Field("customCam", customCam);
}

void CanvasWorldFollower::Start() {
  if (useCumtomCam && customCam) {
    _targetCam = customCam;
    return;
  }
  Cam* rig = CAM.Get();
  engine::Camera* camera = rig ? rig->qbCamera.Get() : nullptr;
  _targetCam = camera ? camera->transform : nullptr;
  if (!camera)
    engine::Debug::LogError("CanvasWorldFollower on '" + gameObject->name +
                                "': no custom camera and no camera rig camera; the canvas keeps its rotation",
                            this);
}

void CanvasWorldFollower::LateUpdate() {
  // The aim is a point ahead of the canvas, not the camera itself: at (5, 0, 0) with a camera
  // forward of (0, 0, 1) it looks at (5, 0, 1).
  if (engine::Transform* cam = _targetCam.Get()) transform->LookAt(transform->position() + cam->forward());
}

}  // namespace game
