/*
 * Tracks a world's cameras, virtual cameras and brains in three lists of Ref handles, and in the
 * Camera phase updates the virtual cameras before the brains. Registration keeps duplicates out,
 * and the queries and the phase skip handles that read null or belong to inactive components. List
 * order is registration order, which decides the fallback main camera and the update order.
 */
#include "engine/Camera/CameraSystem.h"

#include <algorithm>

#include "engine/Camera/Camera.h"
#include "engine/Camera/CameraBrain.h"
#include "engine/Camera/VirtualCamera.h"

namespace engine {

namespace {
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
  for (const Ref<T>& r : list)
    if (r.Get() == item) return;
  list.emplace_back(item);
}

template <class T>
void Drop(std::vector<Ref<T>>& list, T* item) {
  // Handles that read null go too; until such a removal they stay in the list, so readers must
  // check for null.
  std::erase_if(list, [item](const Ref<T>& r) { return !r || r.Get() == item; });
}
}  // namespace

CameraSystem& CameraSystem::Of(World& world) { return world.System<CameraSystem>(); }

void CameraSystem::Add(Camera* camera) { AddOnce(cameras, camera); }
void CameraSystem::Remove(Camera* camera) { Drop(cameras, camera); }
void CameraSystem::Add(VirtualCamera* camera) { AddOnce(virtualCameras, camera); }
void CameraSystem::Remove(VirtualCamera* camera) { Drop(virtualCameras, camera); }
void CameraSystem::Add(CameraBrain* brain) { AddOnce(brains, brain); }
void CameraSystem::Remove(CameraBrain* brain) { Drop(brains, brain); }

Camera* CameraSystem::MainCamera() const {
  Camera* first = nullptr;
  for (const Ref<Camera>& r : cameras) {
    Camera* c = r.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (c->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

VirtualCamera* CameraSystem::HighestPriority() const {
  VirtualCamera* best = nullptr;
  for (const Ref<VirtualCamera>& r : virtualCameras) {
    VirtualCamera* v = r.Get();
    if (!v || !v->IsActiveAndEnabled()) continue;
    // Priorities 10, 20, 20 with activation orders 3, 1, 2 pick the third camera: 20 beats 10,
    // then order 2 beats 1.
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->ActivationOrder() > best->ActivationOrder()))
      best = v;
  }
  return best;
}

void CameraSystem::Run(FramePhase, float deltaTime) {
  // Callees may enable or disable cameras: walk copies.
  const std::vector<Ref<VirtualCamera>> placing = virtualCameras;
  for (const Ref<VirtualCamera>& r : placing)
    if (VirtualCamera* v = r.Get(); v && v->IsActiveAndEnabled()) v->UpdateCameraState(deltaTime);
  const float unscaled = world.Clock().unscaledDeltaTime;
  // Copied only after the virtual cameras ran, so a brain registered during that walk still runs
  // this frame.
  const std::vector<Ref<CameraBrain>> running = brains;
  for (const Ref<CameraBrain>& r : running)
    if (CameraBrain* b = r.Get(); b && b->IsActiveAndEnabled()) b->UpdateBrain(deltaTime, unscaled);
}

}  // namespace engine
