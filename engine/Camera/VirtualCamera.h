#pragma once
// A virtual camera: a pose the real camera can take. The CameraBrain shows the active one with the highest
// priority (ties: the most recently activated) and blends when that changes.
//
// Each frame (Camera phase) every active virtual camera places itself: at its follow target plus
// followOffset (world axes) when it has one, turned toward its look-at target plus lookAtOffset when it has
// one; without targets it keeps its own transform. The pose is written to its own transform. Noise (shakes)
// is added on top for the brain only, never to the transform: amplitude gain 0 is still, 1 a light tremor,
// 10 a heavy shake; the frequency gain speeds it up.
#include <cstdint>

#include "engine/Camera/CameraState.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class CameraSystem;

class VirtualCamera final : public Component {
 public:
  int priority = 10;

  Ref<Transform> follow;
  Vector3 followOffset{0, 0, -10};  // metres, world axes, from the follow target's position
  float followDamping = 0.0f;       // seconds to close nearly all of a gap; 0 follows rigidly
  Ref<Transform> lookAt;
  Vector3 lookAtOffset{0};          // metres, world axes, from the look-at target's position
  float fieldOfView = 60.0f;        // vertical, degrees

  float noiseAmplitudeGain = 0.0f;
  float noiseFrequencyGain = 1.0f;
  float noisePositionAmplitude = 0.05f;  // metres at amplitude gain 1
  float noiseRotationAmplitude = 0.4f;   // degrees at amplitude gain 1
  float noiseFrequency = 5.0f;           // hertz at frequency gain 1

  // Pose of the last update, without noise.
  const CameraState& State() const { return state; }
  // The pose with this frame's noise added.
  CameraState NoisyState() const;
  // Larger for cameras activated later (the tie rule).
  uint64_t ActivationOrder() const { return activationOrder; }

  // Places the camera for this frame (CameraSystem calls it once per frame; deltaTime in seconds).
  void UpdateCameraState(float deltaTime);

  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  CameraState state;
  float noiseTime = 0.0f;  // seconds, scaled by the frequency gain as it goes
  uint64_t activationOrder = 0;
  bool placed = false;     // state holds a pose since the last activation
};

}  // namespace engine
