#pragma once
// Physics queries and settings of the current world (World::Current()), for game code. Each call goes to
// PhysicsWorld::Of(World::Current()); see PhysicsWorld.h for what they do.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Math.h"
#include "engine/Physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The closest collider along the ray on a layer of layerMask; triggers only with hitTriggers.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit, bool hitTriggers = false);
  // The same with the hit first and the rest optional.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = kAllLayers, bool hitTriggers = false) {
    return Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
  }
  // Every collider along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                                            bool hitTriggers = false);
  // The colliders touching or overlapping the sphere (metres).
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = kAllLayers,
                                              bool hitTriggers = false);
  // m/s², default (0, -9.81, 0).
  static Vector3 gravity();
  static void SetGravity(const Vector3& g);
  // Gives the simulation the transforms moved since the last step (queries do it themselves).
  static void SyncTransforms();
};

}  // namespace engine
