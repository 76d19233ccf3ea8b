/*
 * Forwards each static call to the PhysicsWorld of whichever world is current at that moment, so
 * nothing is kept here between calls.
 */
#include "engine/Physics/Physics.h"

#include "engine/Physics/PhysicsWorld.h"
#include "engine/World.h"

namespace engine {

namespace {
// The lookup adds a PhysicsWorld when the world has none, so even reading the gravity can create
// the simulation. Returning a reference means callers need no null check.
PhysicsWorld& Current() { return PhysicsWorld::Of(World::Current()); }
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit, bool hitTriggers) {
  return Current().Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            uint32_t layerMask, bool hitTriggers) {
  return Current().RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers) {
  return Current().OverlapSphere(center, radius, layerMask, hitTriggers);
}

Vector3 Physics::gravity() { return Current().gravity(); }
void Physics::SetGravity(const Vector3& g) { Current().SetGravity(g); }
void Physics::SyncTransforms() { Current().SyncTransforms(); }

}  // namespace engine
