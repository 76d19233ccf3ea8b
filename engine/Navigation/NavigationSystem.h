#pragma once
// The navigation of one World on Recast/Detour and DetourCrowd: the mesh baked from its NavMeshSurfaces
// and the crowd of its NavMeshAgents. It runs in the Navigation phase (after the tweens, before the
// animators); NavigationSystem::Of(world) adds it to the world when missing (surfaces and agents do so
// when enabled). Making it allocates nothing: the mesh and the crowd come with the first bake.
//
// Bakes: one mesh from the sources of every surface (NavMeshSurface.h, NavMeshGeometry.h), built when a
// surface asks for it and no agent stands on the mesh, before the next agent is placed or the next
// update. Agents waiting off the mesh try to join after each bake.
//
// One update, Run(dt), with dt the scaled frame time (while it is 0, only step 1 runs):
//   1. A bake that is due and has no agent on the mesh runs.
//   2. For each agent on the mesh, in the order they were enabled: a transform moved from outside since
//      the last update moves the agent (NavMeshAgent.h); changed settings reach the crowd; an agent that
//      is stopped, or within its stopping distance of its destination, gets a top speed of 0 (it brakes
//      with its acceleration and keeps its path).
//   3. The crowd moves every agent: paths, steering, avoidance, separation, collisions between agents.
//   4. For each agent: its position is written to its transform (updatePosition; not in a frame it was
//      moved from outside) and its transform turned towards its velocity (updateRotation).
// The update calls no game code, so agents enabled, disabled or destroyed by game code are seen at once.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Navigation/NavMeshBuildSettings.h"
#include "engine/Navigation/NavMeshBuilder.h"
#include "engine/World.h"

class dtCrowd;
class dtNavMeshQuery;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace engine {

class NavMeshAgent;
class NavMeshSurface;

class NavigationSystem final : public WorldSystem {
 public:
  explicit NavigationSystem(World& world);
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  // The world's navigation, added to it when missing.
  static NavigationSystem& Of(World& world);

  uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Navigation); }
  void Run(FramePhase phase, float deltaTime) override;

  // Read at each bake.
  NavMeshBuildSettings buildSettings;

  // Runs a due bake now when no agent stands on the mesh. True when a mesh exists afterwards.
  bool BakeIfDue();
  bool HasMesh() const { return mesh != nullptr; }
  // Bakes run so far, and the size of the last one.
  int BakeCount() const { return bakeCount; }
  int TileCount() const { return tileCount; }
  int PolygonCount() const { return polygonCount; }
  // Agents standing on the mesh now.
  int AgentCount() const { return onMesh; }

  // The mesh point nearest point within maxDistance metres on each axis (after a due bake). False, and
  // hit untouched, when there is none.
  bool SamplePosition(const Vector3& point, float maxDistance, Vector3& hit);

 private:
  friend class NavMeshAgent;
  friend class NavMeshSurface;
  struct QueryFree {
    void operator()(dtNavMeshQuery* q) const;
  };
  struct CrowdFree {
    void operator()(dtCrowd* c) const;
  };

  // From the components.
  void AddSurface(NavMeshSurface& surface);
  void RemoveSurface(NavMeshSurface& surface);
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  bool SetDestination(NavMeshAgent& agent, const Vector3& target);
  void ResetPath(NavMeshAgent& agent);
  bool Warp(NavMeshAgent& agent, const Vector3& position);
  const dtCrowdAgent* CrowdAgent(const NavMeshAgent& agent) const;
  float RemainingDistance(const NavMeshAgent& agent) const;

  void Bake();
  void MakeCrowd(int agentCapacity);
  // A crowd twice the size, with every standing agent moved over and its destination asked again.
  void Grow();
  // Nearest mesh point within halfExtents (metres) of point; false when none.
  bool Nearest(const Vector3& point, const Vector3& halfExtents, Vector3& hit, uint32_t* ref = nullptr) const;
  // Puts agent into the crowd at the mesh point nearest point (apart from agents already there), writes
  // its transform when asked and asks again for its destination. False when no mesh point is in reach.
  bool Place(NavMeshAgent& agent, const Vector3& point, bool writeTransform);
  void TakeOut(NavMeshAgent& agent);
  Vector3 ApartFromOthers(const NavMeshAgent& agent, Vector3 point, uint32_t& ref);
  void RequestDestination(NavMeshAgent& agent);
  // Reads the agent's fields into its used settings (bad values logged once and replaced); true when
  // they changed since the last read.
  bool ReadSettings(NavMeshAgent& agent);
  dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent) const;
  void SyncSettings(NavMeshAgent& agent);
  bool WithinStoppingDistance(const NavMeshAgent& agent) const;
  // Metres along the agent's path to its end. The corners of the last update serve when they reach the
  // end or already exceed limit; else the whole path is straightened.
  float PathLength(const dtCrowdAgent& crowdAgent, float limit) const;
  void WriteBack(NavMeshAgent& agent, float deltaTime);

  std::vector<NavMeshSurface*> surfaces;
  bool bakeDue = false;
  bool bakeWaitLogged = false;
  NavMeshPtr mesh;
  std::unique_ptr<dtNavMeshQuery, QueryFree> query;
  std::unique_ptr<dtCrowd, CrowdFree> crowd;
  int capacity = 0;                   // agents the crowd can hold; grows by doubling
  std::vector<NavMeshAgent*> agents;  // enabled agents, on the mesh or waiting, in enable order
  int onMesh = 0;
  int bakeCount = 0, tileCount = 0, polygonCount = 0;
  uint32_t nudges = 0;                // agents set apart so far: picks each one's direction
};

}  // namespace engine
