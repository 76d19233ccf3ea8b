#pragma once
// The cameras of a world, and the Camera phase: every active virtual camera places itself, then every brain
// picks and blends (see CameraBrain). Components register themselves while enabled.
#include <vector>

#include "engine/World.h"

namespace engine {

class Camera;
class CameraBrain;
class VirtualCamera;

class CameraSystem : public WorldSystem {
 public:
  static CameraSystem& Of(World& world);
  uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Camera); }
  void Run(FramePhase phase, float deltaTime) override;

  void Add(Camera* camera);
  void Remove(Camera* camera);
  void Add(VirtualCamera* camera);
  void Remove(VirtualCamera* camera);
  void Add(CameraBrain* brain);
  void Remove(CameraBrain* brain);

  // First active camera tagged "MainCamera", else the first active one; nullptr when none.
  Camera* MainCamera() const;
  // The active virtual camera with the highest priority; ties go to the most recently activated.
  VirtualCamera* HighestPriority() const;

  explicit CameraSystem(World& w) : world(w) {}

 private:
  World& world;
  std::vector<Ref<Camera>> cameras;
  std::vector<Ref<VirtualCamera>> virtualCameras;
  std::vector<Ref<CameraBrain>> brains;
};

}  // namespace engine
