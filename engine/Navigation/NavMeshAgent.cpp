/*
 * Forwards requests to the world's NavigationSystem and reads results from the agent's entry in
 * the Detour crowd; no path or steering is worked out here. OnEnable fetches the system, and until
 * it has run requests return false or do nothing, while the getters fall back to zero or the
 * transform. The destination fields say whether a target is set, the crowd entry how far its path
 * search has got.
 */
#include "engine/Navigation/NavMeshAgent.h"

#include <DetourCrowd.h>

#include <limits>

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Navigation/NavigationSystem.h"

namespace engine {

static const bool registered = RegisterComponent<NavMeshAgent>("NavMeshAgent");

NavMeshAgent::~NavMeshAgent() {
  if (navigation) navigation->RemoveAgent(*this);
}

void NavMeshAgent::VisitFields(FieldVisitor& v) {
  v.Field("speed", speed);
  v.Field("acceleration", acceleration);
  v.Field("angularSpeed", angularSpeed);
  v.Field("radius", radius);
  v.Field("height", height);
  v.Field("stoppingDistance", stoppingDistance);
  v.Field("obstacleAvoidanceType", obstacleAvoidanceType);
  v.Field("separationWeight", separationWeight);
  v.Field("updatePosition", updatePosition);
  v.Field("updateRotation", updateRotation);
  v.Field("isStopped", isStopped);
}

void NavMeshAgent::OnEnable() {
  navigation = &NavigationSystem::Of(*gameObject->world);
  navigation->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
  if (navigation) navigation->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  return navigation && navigation->SetDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
  if (navigation) navigation->ResetPath(*this);
}

bool NavMeshAgent::Warp(const Vector3& position) { return navigation && navigation->Warp(*this, position); }

// Without a destination the crowd's position comes before the transform's, since the two can
// differ when updatePosition is off.
Vector3 NavMeshAgent::destination() const {
  if (hasDestination) return destinationPoint;
  if (const dtCrowdAgent* a = navigation ? navigation->CrowdAgent(*this) : nullptr)
    return {a->npos[0], a->npos[1], a->npos[2]};
  return transform->position();
}

namespace {
// Covers the steps from a new request to a found path. A failed request is none of these, so
// hasPath and pathPending are then both false.
bool Pending(const dtCrowdAgent* a) {
  return a && (a->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
               a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
               a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}
}  // namespace

bool NavMeshAgent::hasPath() const {
  const dtCrowdAgent* a = navigation && hasDestination ? navigation->CrowdAgent(*this) : nullptr;
  return a && a->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
  return navigation && hasDestination && Pending(navigation->CrowdAgent(*this));
}

float NavMeshAgent::remainingDistance() const {
  // An agent off the mesh also yields 0, so 0 alone does not prove arrival.
  if (!navigation || !hasDestination || !isOnNavMesh()) return 0;
  return navigation->RemainingDistance(*this);
}

Vector3 NavMeshAgent::velocity() const {
  const dtCrowdAgent* a = navigation ? navigation->CrowdAgent(*this) : nullptr;
  return a ? Vector3(a->vel[0], a->vel[1], a->vel[2]) : Vector3(0);
}

// nvel is the velocity chosen after avoidance; vel follows it within the acceleration limit.
Vector3 NavMeshAgent::desiredVelocity() const {
  const dtCrowdAgent* a = navigation ? navigation->CrowdAgent(*this) : nullptr;
  return a ? Vector3(a->nvel[0], a->nvel[1], a->nvel[2]) : Vector3(0);
}

}  // namespace engine
