/*
 * Turns the poses of the virtual cameras into one shown pose per frame. UpdateBrain asks the
 * CameraSystem for the best camera, starts or advances a blend when needed, mixes the two poses
 * and writes the result to the transform and to the Camera beside it. The result is also kept in
 * output, from which the next blend starts if no camera can supply a moving start.
 */
#include "engine/Camera/CameraBrain.h"

#include <algorithm>
#include <string>

#include "engine/Camera/Camera.h"
#include "engine/Camera/CameraSystem.h"
#include "engine/Camera/VirtualCamera.h"
#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

static const bool registered = RegisterComponent<CameraBrain>("CameraBrain");

namespace {
// Indexed by the value of CameraBlendStyle, so the order must match the enum.
constexpr std::string_view kStyleNames[] = {"Cut", "EaseInOut", "Linear"};
}

float CameraBrain::BlendProgress() const {
  if (!blending || blendDuration <= 0.0f) return 1.0f;
  return std::clamp(blendElapsed / blendDuration, 0.0f, 1.0f);
}

float CameraBrain::BlendWeight() const {
  const float t = BlendProgress();
  // Smoothstep: a quarter of the time gives 0.0625 * 2.5 = 0.156, half gives 0.5, and the speed is
  // zero at both ends.
  return blendStyle == CameraBlendStyle::Linear ? t : t * t * (3.0f - 2.0f * t);
}

void CameraBrain::UpdateBrain(float deltaTime, float unscaledDeltaTime) {
  const float dt = std::max(ignoreTimeScale ? unscaledDeltaTime : deltaTime, 0.0f);
  const CameraSystem* system = gameObject->world->GetSystem<CameraSystem>();
  VirtualCamera* best = system ? system->HighestPriority() : nullptr;

  if (best != live.Get()) {
    const bool blend = best && hasOutput && defaultBlendStyle != CameraBlendStyle::Cut && defaultBlendTime > 0.0f;
    if (blend) {
      VirtualCamera* previous = live.Get();
      // An interrupted blend shows a mix that no single camera supplies, so the new one starts
      // from the frozen output instead.
      blendFrom = blending || !previous || !previous->IsActiveAndEnabled() ? nullptr : previous;
      blendFromState = output;
      blendElapsed = 0.0f;
      blendDuration = defaultBlendTime;
      blendStyle = defaultBlendStyle;
      blending = true;
    } else {
      blending = false;
    }
    live = best;
  } else if (blending) {
    // Time counts from the frame after the change; the first blend frame has weight 0 and shows
    // the start pose.
    blendElapsed += dt;
    if (blendElapsed >= blendDuration) blending = false;
  }

  VirtualCamera* shown = live.Get();
  // output and hasOutput survive a spell without cameras, so the next live camera can blend from
  // the last shown pose.
  if (!shown) return;
  CameraState pose = shown->NoisyState();
  if (blending) {
    const VirtualCamera* from = blendFrom.Get();
    const CameraState start = from && from->IsActiveAndEnabled() ? from->NoisyState() : blendFromState;
    // Forgetting the camera for good keeps the start from jumping back if it is enabled again
    // during the blend.
    if (!from || !from->IsActiveAndEnabled()) blendFrom = nullptr;
    else blendFromState = start;  // kept, so the blend goes on smoothly if that camera goes away
    pose = CameraState::Lerp(start, pose, BlendWeight());
  }
  output = pose;
  hasOutput = true;

  transform->SetPositionAndRotation(pose.position, pose.rotation);
  if (Camera* camera = GetComponent<Camera>()) {
    camera->fieldOfView = pose.fieldOfView;
  } else if (!warnedNoCamera) {
    warnedNoCamera = true;
    Debug::LogWarning("CameraBrain on '" + gameObject->name + "' has no Camera on its object; moving the object only", this);
  }
}

void CameraBrain::VisitFields(FieldVisitor& v) {
  v.Field("defaultBlendTime", defaultBlendTime);
  std::string style(kStyleNames[static_cast<size_t>(defaultBlendStyle)]);
  // If the visitor leaves style alone, the current name maps back to the same value below.
  v.Field("defaultBlendStyle", style);
  if (v.IsReading()) {
    auto it = std::find(std::begin(kStyleNames), std::end(kStyleNames), style);
    if (it == std::end(kStyleNames)) {
      Debug::LogError("CameraBrain on '" + (gameObject ? gameObject->name : std::string("?")) + "': unknown blend style '" +
                      style + "' (Cut, EaseInOut or Linear); using EaseInOut");
      defaultBlendStyle = CameraBlendStyle::EaseInOut;
    } else {
      defaultBlendStyle = static_cast<CameraBlendStyle>(it - std::begin(kStyleNames));
    }
  }
  v.Field("ignoreTimeScale", ignoreTimeScale);
}

void CameraBrain::OnEnable() { CameraSystem::Of(*gameObject->world).Add(this); }

void CameraBrain::OnDisable() {
  if (auto* s = gameObject->world->GetSystem<CameraSystem>()) s->Remove(this);
}

}  // namespace engine
