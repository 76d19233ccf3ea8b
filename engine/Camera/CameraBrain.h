#pragma once
// Drives the real camera from the virtual cameras, in the Camera phase (after LateUpdate):
//   1. the live virtual camera is the active one with the highest priority (ties: the most recently
//      activated); with none active the camera stays where it is;
//   2. when the live camera changes, the view blends from the pose shown so far to the new camera over
//      defaultBlendTime seconds with defaultBlendStyle (a time of 0 or the Cut style cuts; the very first
//      live camera is always a cut). The camera left behind keeps moving during the blend while it stays
//      active; a blend interrupted by another change starts from the pose shown at that moment;
//   3. noise of the cameras involved is added; the pose goes to this object's transform and the field of
//      view to its Camera.
#include <cstdint>
#include <string_view>

#include "engine/Camera/CameraState.h"
#include "engine/Component.h"

namespace engine {

class VirtualCamera;

enum class CameraBlendStyle : uint8_t { Cut, EaseInOut, Linear };

class CameraBrain final : public Component {
 public:
  float defaultBlendTime = 2.0f;  // seconds
  CameraBlendStyle defaultBlendStyle = CameraBlendStyle::EaseInOut;
  bool ignoreTimeScale = false;   // blends count real time instead of scaled time

  VirtualCamera* ActiveVirtualCamera() const { return live.Get(); }
  bool IsBlending() const { return blending; }
  // Share of the blend time gone (0..1); 1 when not blending.
  float BlendProgress() const;
  // Weight of the new camera in the shown pose (the eased progress).
  float BlendWeight() const;
  // The pose last given to the camera.
  const CameraState& Output() const { return output; }

  // One camera frame (CameraSystem calls it after placing the virtual cameras). deltaTime: scaled seconds.
  void UpdateBrain(float deltaTime, float unscaledDeltaTime);

  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<VirtualCamera> live;
  Ref<VirtualCamera> blendFrom;  // none when the blend starts from a frozen pose
  CameraState blendFromState;
  CameraState output;
  float blendElapsed = 0.0f;   // seconds
  float blendDuration = 0.0f;  // seconds
  CameraBlendStyle blendStyle = CameraBlendStyle::EaseInOut;  // of the blend under way
  bool blending = false;
  bool hasOutput = false;
  bool warnedNoCamera = false;
};

}  // namespace engine
