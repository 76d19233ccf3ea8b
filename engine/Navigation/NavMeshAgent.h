#pragma once
// An agent that walks its object along paths on the world's navigation mesh, steering round the other
// agents (NavigationSystem.h gives the update it takes part in).
//
// Life cycle:
//   - When enabled (its object activated, not merely created) it joins the mesh at the nearest mesh
//     point within 2 m across and 3 m up or down, and its transform is put there. Agents placed on one
//     point are set a hair apart, so the crowd pushes them out of each other. With no mesh point in
//     reach it stays off the mesh (logged) and does nothing at all until warped onto it or enabled again;
//     one enabled before any mesh exists joins when the first bake is done.
//   - When disabled or destroyed it leaves the mesh and forgets its destination.
//   - Settings below are read at every navigation update; changes reach the crowd at the next one.
//     Values that are not finite or out of range are logged and read as the nearest sound value.
//
// Moves from outside: a transform moved by other code (a teleport, a jump tween, a push) counts at the
// next update: the agent goes to the nearest mesh point below the new position and keeps its
// destination, and for that frame the transform keeps what the other code wrote (so a jump stays in the
// air). Moved off the mesh, it leaves the mesh until warped back. Warp does the same at once.
//
// A Rigidbody on the same object should be kinematic: the physics step then takes the agent's moves as
// its own (PhysicsWorld.h), and trigger volumes see the object enter and leave.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class NavigationSystem;

// Quality of steering round other agents, from none to the most velocity samples.
enum class ObstacleAvoidanceType : uint8_t { None, Low, Medium, Good, High };

class NavMeshAgent final : public Component {
 public:
  ~NavMeshAgent() override;

  float speed = 3.5f;           // m/s, top speed along the path
  float acceleration = 8;       // m/s², speeding up and braking
  float angularSpeed = 120;     // degrees per second, turning towards the velocity (updateRotation)
  float radius = 0.5f;          // metres; other agents keep out of it
  float height = 2;             // metres
  float stoppingDistance = 0;   // metres along the path: brakes to a stop this near the destination
  ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::Medium;
  float separationWeight = 2;   // how hard it keeps apart from agents near it while walking; 0: not at all
  bool updatePosition = true;   // writes its position to the transform after each update
  bool updateRotation = true;   // turns the transform about Y towards its velocity
  bool isStopped = false;       // brakes to a stop and stays, keeping its path

  // Asks for a path to the mesh point nearest target (within 2 m across, 3 m up or down). The path is
  // found at the next update (pathPending until then). False, and nothing changes, when the agent is
  // disabled or off the mesh or no mesh point is near target. Asking again for the same point is free.
  bool SetDestination(const Vector3& target);
  // Drops the destination and the path; the agent brakes to a stop.
  void ResetPath();
  // Puts the agent at the mesh point nearest position now (joining the mesh when it was off it), keeping
  // its destination. False, and nothing changes, when disabled or no mesh point is in reach.
  bool Warp(const Vector3& position);

  // The mesh point it walks to (its own position when it has no destination).
  Vector3 destination() const;
  // A path to the destination is known (it may end short of it when the destination cannot be reached).
  bool hasPath() const;
  // A destination is set and its path not found yet.
  bool pathPending() const;
  // Metres along the path to its end; 0 without a destination; infinity while the path is pending or
  // was not found.
  float remainingDistance() const;
  // m/s, world space: the velocity it moved with in the last update, and the one it steers for (after
  // avoiding other agents). Zero off the mesh.
  Vector3 velocity() const;
  Vector3 desiredVelocity() const;
  bool isOnNavMesh() const { return crowdIndex >= 0; }

  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  // The numeric settings, as read from the fields and as used (bad values replaced).
  struct Settings {
    float speed = 0, acceleration = 0, angularSpeed = 0, radius = 0, height = 0, stoppingDistance = 0,
          separationWeight = 0;
  };

  NavigationSystem* navigation = nullptr;  // from OnEnable to OnDisable
  int crowdIndex = -1;                     // crowd slot while on the mesh
  bool hasDestination = false;
  Vector3 destinationPoint{0};             // mesh point of the destination
  Vector3 syncedPosition{0};               // the transform's position as last written or read
  bool movedFromOutside = false;           // the transform keeps its position this update
  bool settingsRead = false;               // seen and used hold the fields' values
  Settings seen, used;
  ObstacleAvoidanceType usedAvoidance = ObstacleAvoidanceType::None;
  bool arrived = false;                    // within its stopping distance at the last update
  bool stopped = false;                    // its top speed in the crowd is 0
};

}  // namespace engine
