/*
 * Computes a virtual camera's pose each frame and adds shake on request. UpdateCameraState stores
 * the clean pose in state, and NoisyState derives the shaken pose from it without changing
 * anything, so noise cannot build up from frame to frame. OnEnable seeds state from the transform,
 * which gives a brain a pose to read even before the first update.
 */
#include "engine/Camera/VirtualCamera.h"

#include <cmath>

#include "engine/Camera/CameraSystem.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

static const bool registered = RegisterComponent<VirtualCamera>("VirtualCamera");

namespace {

uint64_t gActivations = 0;

// Smooth noise in about -1..1: three sines per channel with unrelated frequencies and phases, so the six
// channels (3 position, 3 rotation) never move in step. Deterministic: a seeded run shakes the same way.
float Noise(int channel, float time) {
  constexpr float kTwoPi = 6.283185307f;
  const float c = static_cast<float>(channel);
  const float a = std::sin(kTwoPi * (time * (1.00f + 0.131f * c) + 0.173f * c));
  const float b = std::sin(kTwoPi * (time * (2.17f + 0.097f * c) + 0.619f * c + 0.25f));
  const float d = std::sin(kTwoPi * (time * (4.41f + 0.211f * c) + 0.383f * c + 0.5f));
  // 1 + 0.5 + 0.25 = 1.75 is the largest possible sum, so the division keeps the result within
  // -1..1.
  return (a + 0.5f * b + 0.25f * d) / 1.75f;
}

}  // namespace

CameraState VirtualCamera::NoisyState() const {
  if (noiseAmplitudeGain == 0.0f) return state;
  const float t = noiseTime * noiseFrequency;
  const Vector3 shift = Vector3(Noise(0, t), Noise(1, t), Noise(2, t)) * (noisePositionAmplitude * noiseAmplitudeGain);
  const Vector3 turn = Vector3(Noise(3, t), Noise(4, t), Noise(5, t)) * (noiseRotationAmplitude * noiseAmplitudeGain);
  CameraState noisy = state;
  // The shift is taken along the camera's own axes; multiplying the turn on the right does the
  // same for the rotation.
  noisy.position += state.rotation * shift;
  noisy.rotation = state.rotation * math::Euler(turn);
  return noisy;
}

void VirtualCamera::UpdateCameraState(float deltaTime) {
  Vector3 position = transform->position();
  Quaternion rotation = transform->rotation();
  const Transform* followTarget = follow.Get();
  const Transform* lookTarget = lookAt.Get();
  if (followTarget) {
    const Vector3 goal = followTarget->position() + followOffset;
    if (followDamping > 0.0f && placed) {
      // Exponential approach: 99% of the gap closes within followDamping seconds.
      const float k = 1.0f - std::exp(-4.6f * std::max(deltaTime, 0.0f) / followDamping);
      // Starts from the last stored position, not the transform. With damping 1 s and a 0.1 s
      // frame, k = 1 - exp(-0.46) = 0.37, so 37% of the gap closes.
      position = state.position + (goal - state.position) * k;
    } else {
      position = goal;
    }
  }
  if (lookTarget) {
    // Uses the position just found, so the follow step must come first.
    const Vector3 toTarget = lookTarget->position() + lookAtOffset - position;
    // Closer than 0.01 mm there is no usable direction, and the old rotation stays.
    if (glm::dot(toTarget, toTarget) > 1e-10f) rotation = math::LookRotation(toTarget);
  }
  if (followTarget || lookTarget) transform->SetPositionAndRotation(position, rotation);
  state = CameraState{position, rotation, fieldOfView};
  // The gain is applied as time accumulates, so changing it alters the speed without a jump in the
  // noise.
  noiseTime += std::max(deltaTime, 0.0f) * noiseFrequencyGain;
  placed = true;
}

void VirtualCamera::VisitFields(FieldVisitor& v) {
  v.Field("priority", priority);
  v.Field("follow", follow);
  v.Field("followOffset", followOffset);
  v.Field("followDamping", followDamping);
  v.Field("lookAt", lookAt);
  v.Field("lookAtOffset", lookAtOffset);
  v.Field("fieldOfView", fieldOfView);
  v.Field("noiseAmplitudeGain", noiseAmplitudeGain);
  v.Field("noiseFrequencyGain", noiseFrequencyGain);
  v.Field("noisePositionAmplitude", noisePositionAmplitude);
  v.Field("noiseRotationAmplitude", noiseRotationAmplitude);
  v.Field("noiseFrequency", noiseFrequency);
}

void VirtualCamera::OnEnable() {
  activationOrder = ++gActivations;
  // Makes the first update go straight to the goal instead of gliding there from the pose seeded
  // below.
  placed = false;
  state = CameraState{transform->position(), transform->rotation(), fieldOfView};
  CameraSystem::Of(*gameObject->world).Add(this);
}

void VirtualCamera::OnDisable() {
  if (auto* s = gameObject->world->GetSystem<CameraSystem>()) s->Remove(this);
}

}  // namespace engine
