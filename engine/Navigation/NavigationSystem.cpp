/*
 * Keeps one baked mesh, a query on it and a crowd of agents in step with the components that
 * register here. Surfaces only mark a bake as due; BakeIfDue runs it once no agent is on the mesh,
 * and Bake then rebuilds mesh, query and crowd and places the waiting agents. An agent's
 * crowdIndex is its link to the crowd, -1 while it is off the mesh, and onMesh counts the linked
 * ones. Each update pushes outside moves and settings into the crowd, steps it, and writes the
 * results back to the transforms.
 */
#include "engine/Navigation/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Navigation/NavMeshGeometry.h"
#include "engine/Navigation/NavMeshSurface.h"

namespace engine {

namespace {

// Half sizes of the box searched for the mesh point nearest a placement or a destination, metres.
const float kReach[3] = {2, 3, 2};
constexpr int kFirstCapacity = 32;
constexpr float kMaxAgentRadius = 1.0f;  // sizes the crowd's proximity grid; larger agents still work
// Size of the node pool the mesh query may use in one search.
constexpr int kQueryNodes = 2048;
constexpr float kApart = 0.02f;          // metres between agents placed on one point
// About 137.5 degrees: successive multiples keep landing in new directions, so agents set apart
// one after another spread around the point.
constexpr float kGoldenAngle = 2.39996323f;
constexpr float kAdjustReach = 1.0f;     // metres a destination may move and keep its path
constexpr int kMaxStraightPath = 64;
const dtQueryFilter kFilter;

// Compares bytes, not values: a position holding NaN equals itself here, where == would report a
// move on each check.
bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

// True while the crowd has accepted a target but has no finished path to it yet.
bool Pending(const dtCrowdAgent& a) {
  return a.targetState == DT_CROWDAGENT_TARGET_REQUESTING || a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

const std::string& NameOf(const NavMeshAgent& a) { return a.gameObject->name; }

}  // namespace

void NavigationSystem::QueryFree::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
void NavigationSystem::CrowdFree::operator()(dtCrowd* c) const { dtFreeCrowd(c); }

NavigationSystem::NavigationSystem(World&) {}

// Components can outlive the system, so their back pointers are cleared; a surface's destructor,
// for one, calls through its pointer when it is set.
NavigationSystem::~NavigationSystem() {
  for (NavMeshAgent* a : agents) {
    a->navigation = nullptr;
    a->crowdIndex = -1;
  }
  for (NavMeshSurface* s : surfaces) s->navigation = nullptr;
}

NavigationSystem& NavigationSystem::Of(World& w) { return w.System<NavigationSystem>(); }

// ------------------------------------------------------------------------------------------------ [bake]

void NavigationSystem::AddSurface(NavMeshSurface& surface) {
  surfaces.push_back(&surface);
  bakeDue = true;
}

// A surface that is not listed is ignored, so a repeated removal does not ask for another bake.
void NavigationSystem::RemoveSurface(NavMeshSurface& surface) {
  auto it = std::find(surfaces.begin(), surfaces.end(), &surface);
  if (it == surfaces.end()) return;
  surfaces.erase(it);
  surface.navigation = nullptr;
  bakeDue = true;
}

// The warning is given once per wait; Bake clears the flag so that a later wait is reported again.
bool NavigationSystem::BakeIfDue() {
  if (bakeDue && onMesh == 0) {
    Bake();
  } else if (bakeDue && !bakeWaitLogged) {
    bakeWaitLogged = true;
    Debug::LogWarning("Navigation: a surface changed while " + std::to_string(onMesh) +
                      " agents stand on the mesh; the mesh is baked again once none is on it");
  }
  return mesh != nullptr;
}

void NavigationSystem::Bake() {
  bakeDue = false;
  bakeWaitLogged = false;
  NavMeshGeometry geometry;
  for (NavMeshSurface* s : surfaces) geometry.Collect(*s->gameObject);
  // The crowd and the query hold pointers into the mesh, so they go before it does.
  crowd.reset();
  query.reset();
  mesh.reset();
  NavMeshBuilder::Result built = NavMeshBuilder::Build(geometry, buildSettings);
  // Counts attempts, including those that find no floor.
  ++bakeCount;
  tileCount = built.tiles;
  polygonCount = built.polygons;
  mesh = std::move(built.mesh);
  if (!mesh) {
    if (!surfaces.empty())
      Debug::LogWarning("Navigation: the surfaces hold no walkable floor (" + std::to_string(geometry.TriangleCount()) +
                        " triangles baked); agents stay off the mesh");
    return;
  }
  query.reset(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) {
    Debug::LogError("Navigation: the mesh query could not be set up");
    query.reset();
    // Dropping the mesh as well keeps HasMesh from reporting a mesh that cannot be queried.
    mesh.reset();
    return;
  }
  // A capacity reached by Grow carries over to later bakes, so the same number of agents does not
  // have to grow the crowd again.
  MakeCrowd(std::max(kFirstCapacity, capacity));
  const std::vector<NavMeshAgent*> waiting = agents;
  for (NavMeshAgent* a : waiting)
    if (a->crowdIndex < 0) Place(*a, a->transform->position(), true);
}

// Replaces the crowd, and with it the slots of agents in the old one, so callers must link their
// agents anew. On failure crowd is null and capacity keeps its former value.
void NavigationSystem::MakeCrowd(int agentCapacity) {
  crowd.reset(dtAllocCrowd());
  if (!crowd || !crowd->init(agentCapacity, kMaxAgentRadius, mesh.get())) {
    Debug::LogError("Navigation: the crowd could not be set up for " + std::to_string(agentCapacity) + " agents");
    crowd.reset();
    return;
  }
  capacity = agentCapacity;
  // One avoidance set per ObstacleAvoidanceType after None: more velocity samples each step.
  dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
  struct Quality {
    unsigned char divs, rings, depth;
  };
  const Quality qualities[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  // Set i serves avoidance type i + 1; ParamsOf makes the matching subtraction.
  for (int i = 0; i < 4; ++i) {
    p.velBias = 0.5f;
    p.adaptiveDivs = qualities[i].divs;
    p.adaptiveRings = qualities[i].rings;
    p.adaptiveDepth = qualities[i].depth;
    crowd->setObstacleAvoidanceParams(i, &p);
  }
}

bool NavigationSystem::SamplePosition(const Vector3& point, float maxDistance, Vector3& hit) {
  BakeIfDue();
  if (!query || !std::isfinite(maxDistance) || maxDistance < 0) return false;
  const Vector3 extents(maxDistance);
  Vector3 found;
  if (!Nearest(point, extents, found)) return false;
  // Written only on success, so a caller's value survives a miss.
  hit = found;
  return true;
}

bool NavigationSystem::Nearest(const Vector3& point, const Vector3& halfExtents, Vector3& hit, uint32_t* ref) const {
  if (!query) return false;
  // Keeps NaN and infinity out of the mesh search, for destinations, warps and placements alike.
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return false;
  dtPolyRef found = 0;
  float nearest[3];
  // Detour reports success with a reference of 0 when no polygon is near, so status and reference
  // are both tested.
  if (dtStatusFailed(query->findNearestPoly(&point.x, &halfExtents.x, &kFilter, &found, nearest)) || !found)
    return false;
  hit = ToVector(nearest);
  if (ref) *ref = found;
  return true;
}

// ---------------------------------------------------------------------------------------------- [agents]

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
  agents.push_back(&agent);
  agent.hasDestination = false;
  // Makes the next ReadSettings treat the fields as new, so bad values are logged again after each
  // enable.
  agent.settingsRead = false;
  BakeIfDue();  // a bake places the agents waiting, this one among them
  // The index is tested first because the bake above may have placed the agent already; a second
  // Place would give it two slots.
  if (agent.crowdIndex >= 0 || Place(agent, agent.transform->position(), true)) return;
  const std::string why = mesh ? "no mesh point lies within 2 m across and 3 m up or down"
                               : "no navigation mesh is baked; it joins when a surface is baked";
  Debug::LogWarning("NavMeshAgent on '" + NameOf(agent) + "' is not on the navigation mesh (" + why +
                        "); it does nothing until warped onto it or enabled again",
                    &agent);
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent) {
  TakeOut(agent);
  auto it = std::find(agents.begin(), agents.end(), &agent);
  if (it != agents.end()) agents.erase(it);
  agent.navigation = nullptr;
  agent.hasDestination = false;
}

// Does nothing for an agent off the mesh, so onMesh drops once per agent. The destination stays,
// which lets a following Place ask for it again.
void NavigationSystem::TakeOut(NavMeshAgent& agent) {
  if (agent.crowdIndex < 0) return;
  if (crowd) crowd->removeAgent(agent.crowdIndex);
  agent.crowdIndex = -1;
  --onMesh;
}

// Moves point until no other agent stands on it, keeping ref on the same polygon as the point. It
// reads the crowd directly, so the crowd must exist. After eight tries the last point is taken
// even if it is still shared.
Vector3 NavigationSystem::ApartFromOthers(const NavMeshAgent& agent, Vector3 point, uint32_t& ref) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    bool alone = true;
    for (const NavMeshAgent* other : agents) {
      if (other == &agent || other->crowdIndex < 0) continue;
      const float* q = crowd->getAgent(other->crowdIndex)->npos;
      const float dx = q[0] - point.x, dz = q[2] - point.z;
      // Closer than half of kApart, 1 cm, across the ground counts as the same spot; agents 3 m or
      // more apart in height, as on two floors, do not.
      if (dx * dx + dz * dz < kApart * kApart * 0.25f && std::abs(q[1] - point.y) < kReach[1]) {
        alone = false;
        break;
      }
    }
    if (alone) return point;
    const float angle = static_cast<float>(++nudges) * kGoldenAngle;
    const Vector3 moved = point + Vector3(std::cos(angle), 0, std::sin(angle)) * kApart;
    const Vector3 extents(kApart, kReach[1], kApart);
    Vector3 spot;
    uint32_t movedRef = 0;
    if (Nearest(moved, extents, spot, &movedRef)) {
      point = spot;
      ref = movedRef;
    }
  }
  return point;
}

// The agent must not hold a crowd slot on entry; callers take it out first. A false return leaves
// it off the mesh with crowdIndex at -1.
bool NavigationSystem::Place(NavMeshAgent& agent, const Vector3& point, bool writeTransform) {
  if (!crowd) return false;
  Vector3 p;
  uint32_t ref = 0;
  if (!Nearest(point, ToVector(kReach), p, &ref)) return false;
  p = ApartFromOthers(agent, p, ref);
  // ParamsOf works from the checked settings and the stopped flag, so both are brought up to date
  // before it is called.
  ReadSettings(agent);
  agent.arrived = false;
  agent.stopped = agent.isStopped;
  dtCrowdAgentParams params = ParamsOf(agent);
  int index = crowd->addAgent(&p.x, &params);
  // A negative index means the crowd is full. Grow may lose the crowd altogether, hence the second
  // test before the retry.
  if (index < 0) {
    Grow();
    if (crowd) index = crowd->addAgent(&p.x, &params);
  }
  if (index < 0) return false;
  agent.crowdIndex = index;
  ++onMesh;
  agent.movedFromOutside = false;
  if (agent.updatePosition && writeTransform) agent.transform->SetPosition(ToVector(crowd->getAgent(index)->npos));
  // Read back from the transform rather than copied from the crowd: a parent's transform may round
  // the value, and the bitwise test in Run would take the difference for an outside move. With
  // writeTransform false this records the position the outside code chose.
  agent.syncedPosition = agent.transform->position();
  RequestDestination(agent);
  return true;
}

// Runs in the middle of Place, whose own agent has no slot yet and so is not among those moved.
// The others start again without their velocity and with a new path request.
void NavigationSystem::Grow() {
  std::vector<std::pair<NavMeshAgent*, Vector3>> standing;
  // Positions are copied out first, because MakeCrowd destroys the crowd they are read from.
  for (NavMeshAgent* a : agents)
    if (a->crowdIndex >= 0) standing.emplace_back(a, ToVector(crowd->getAgent(a->crowdIndex)->npos));
  MakeCrowd(capacity * 2);
  // Counted anew below, so an agent that finds no slot in the new crowd is not counted as
  // standing.
  onMesh = 0;
  for (auto& [a, position] : standing) {
    a->crowdIndex = -1;
    if (!crowd) continue;
    const dtCrowdAgentParams params = ParamsOf(*a);
    a->crowdIndex = crowd->addAgent(&position.x, &params);
    if (a->crowdIndex < 0) continue;
    ++onMesh;
    RequestDestination(*a);
  }
}

// The stored point is looked up again because polygon references belong to one mesh and mean
// nothing after a bake. If no mesh point is near, the destination is kept but no path is
// requested.
void NavigationSystem::RequestDestination(NavMeshAgent& agent) {
  if (!agent.hasDestination || agent.crowdIndex < 0) return;
  Vector3 p;
  uint32_t ref = 0;
  if (Nearest(agent.destinationPoint, ToVector(kReach), p, &ref)) crowd->requestMoveTarget(agent.crowdIndex, ref, &p.x);
}

// Tries the cheapest answer first: the same point changes nothing, a small move shifts the end of
// the present path, and anything else requests a new path. False leaves the former destination in
// force.
bool NavigationSystem::SetDestination(NavMeshAgent& agent, const Vector3& target) {
  if (agent.crowdIndex < 0 || !crowd) return false;
  Vector3 p;
  uint32_t ref = 0;
  if (!Nearest(target, ToVector(kReach), p, &ref)) return false;
  dtCrowdAgent& a = *crowd->getEditableAgent(agent.crowdIndex);
  const bool asked = agent.hasDestination && a.targetState != DT_CROWDAGENT_TARGET_NONE &&
                     a.targetState != DT_CROWDAGENT_TARGET_FAILED;
  // Lets game code set the same destination each frame without restarting the path search.
  if (asked && SameBits(p, agent.destinationPoint)) return true;
  // A destination that moved a little (a walking target) keeps the path and moves its end along the mesh.
  if (asked && a.targetState == DT_CROWDAGENT_TARGET_VALID && !a.partial &&
      glm::distance(p, agent.destinationPoint) < kAdjustReach &&
      a.corridor.moveTargetPosition(&p.x, query.get(), &kFilter)) {
    const float* end = a.corridor.getTarget();
    // The end slides along the mesh and can stop at a wall short of p. It is accepted only within
    // 1 mm across the ground (1e-6 is a squared distance) and less than maxClimb in height;
    // otherwise a full request follows.
    if (dtVdist2DSqr(end, &p.x) < 1e-6f && std::abs(end[1] - p.y) < buildSettings.maxClimb) {
      // The crowd keeps its own copy of the target beside the corridor, and the two must agree.
      dtVcopy(a.targetPos, end);
      a.targetRef = a.corridor.getLastPoly();
      agent.destinationPoint = p;
      return true;
    }
  }
  agent.hasDestination = true;
  agent.destinationPoint = p;
  crowd->requestMoveTarget(agent.crowdIndex, ref, &p.x);
  return true;
}

void NavigationSystem::ResetPath(NavMeshAgent& agent) {
  agent.hasDestination = false;
  agent.arrived = false;
  if (agent.crowdIndex >= 0 && crowd) crowd->resetMoveTarget(agent.crowdIndex);
}

bool NavigationSystem::Warp(NavMeshAgent& agent, const Vector3& position) {
  BakeIfDue();
  Vector3 p;
  // Checked before the agent is taken out, so a warp to a point off the mesh leaves it standing
  // where it was. Place then searches again from the same position.
  if (!Nearest(position, ToVector(kReach), p)) return false;
  TakeOut(agent);
  return Place(agent, position, true);
}

const dtCrowdAgent* NavigationSystem::CrowdAgent(const NavMeshAgent& agent) const {
  return agent.crowdIndex >= 0 && crowd ? crowd->getAgent(agent.crowdIndex) : nullptr;
}

// Gives 0 without a destination or off the mesh, and infinity while no valid path exists, so an
// unfinished search does not read as having arrived.
float NavigationSystem::RemainingDistance(const NavMeshAgent& agent) const {
  const dtCrowdAgent* a = CrowdAgent(agent);
  if (!a || !agent.hasDestination) return 0;
  if (a->targetState != DT_CROWDAGENT_TARGET_VALID) return std::numeric_limits<float>::infinity();
  return PathLength(*a, std::numeric_limits<float>::infinity());
}

float NavigationSystem::PathLength(const dtCrowdAgent& a, float limit) const {
  float length = 0;
  const float* from = a.npos;
  // The crowd stores only the next few corners, so this sum may cover just the start of a long
  // path.
  for (int i = 0; i < a.ncorners; ++i) {
    length += dtVdist(from, &a.cornerVerts[i * 3]);
    from = &a.cornerVerts[i * 3];
  }
  if (a.ncorners > 0 && (a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END)) return length;
  // The start alone is already too long, which is enough for a caller comparing with limit: with
  // limit 2 and corners adding up to 5 the answer is 5, whatever the rest measures. An infinite
  // limit never stops here.
  if (a.ncorners > 0 && length > limit) return length;
  float points[kMaxStraightPath * 3];
  unsigned char flags[kMaxStraightPath];
  dtPolyRef refs[kMaxStraightPath];
  int count = 0;
  query->findStraightPath(a.npos, a.corridor.getTarget(), a.corridor.getPath(), a.corridor.getPathCount(), points,
                          flags, refs, &count, kMaxStraightPath, 0);
  length = 0;
  from = a.npos;
  for (int i = 0; i < count; ++i) {
    length += dtVdist(from, &points[i * 3]);
    from = &points[i * 3];
  }
  // When the points run out before the target, the rest is added as a straight line.
  if (count == 0 || !(flags[count - 1] & DT_STRAIGHTPATH_END)) length += dtVdist(from, a.corridor.getTarget());
  return length;
}

// -------------------------------------------------------------------------------------------- [settings]

namespace {

// value when finite and at least low; else logged (once per value) and replaced.
float Checked(const NavMeshAgent& agent, const char* field, float value, float seen, bool read, float low,
              float fallback) {
  if (std::isfinite(value) && value >= low) return value;
  // A finite value that is too low is raised to low, while NaN and infinity take the fallback: a
  // radius of -1 becomes 0.01, a radius of NaN becomes 0.5.
  const float used = std::isfinite(value) ? low : fallback;
  // One changed field makes ReadSettings check them all, so a bad value already seen is told apart
  // by its bits and not logged again.
  if (!read || std::bit_cast<uint32_t>(value) != std::bit_cast<uint32_t>(seen))
    Debug::LogError("NavMeshAgent on '" + agent.gameObject->name + "': " + field + " " + std::to_string(value) +
                        " is not a finite value of at least " + std::to_string(low) + "; using " + std::to_string(used),
                    &agent);
  return used;
}

}  // namespace

bool NavigationSystem::ReadSettings(NavMeshAgent& agent) {
  const NavMeshAgent::Settings now{agent.speed,  agent.acceleration,     agent.angularSpeed,   agent.radius,
                                   agent.height, agent.stoppingDistance, agent.separationWeight};
  // Compared as raw bytes, so a field left at NaN counts as unchanged instead of sending new
  // parameters each frame.
  bool changed = !agent.settingsRead || std::memcmp(&now, &agent.seen, sizeof(now)) != 0;
  if (changed) {
    const NavMeshAgent::Settings& was = agent.seen;
    const bool read = agent.settingsRead;
    NavMeshAgent::Settings& u = agent.used;
    u.speed = Checked(agent, "speed", now.speed, was.speed, read, 0, 0);
    u.acceleration = Checked(agent, "acceleration", now.acceleration, was.acceleration, read, 0, 8);
    u.angularSpeed = Checked(agent, "angularSpeed", now.angularSpeed, was.angularSpeed, read, 0, 120);
    u.radius = Checked(agent, "radius", now.radius, was.radius, read, 0.01f, 0.5f);
    u.height = Checked(agent, "height", now.height, was.height, read, 0.01f, 2);
    u.stoppingDistance = Checked(agent, "stoppingDistance", now.stoppingDistance, was.stoppingDistance, read, 0, 0);
    u.separationWeight = Checked(agent, "separationWeight", now.separationWeight, was.separationWeight, read, 0, 0);
    // Keeps the values as the fields hold them, not the corrected ones; otherwise a bad field
    // would differ on each read.
    agent.seen = now;
  }
  ObstacleAvoidanceType avoidance = agent.obstacleAvoidanceType;
  if (static_cast<int>(avoidance) > static_cast<int>(ObstacleAvoidanceType::High)) {
    if (agent.usedAvoidance != ObstacleAvoidanceType::Medium || !agent.settingsRead)
      Debug::LogError("NavMeshAgent on '" + NameOf(agent) + "': obstacleAvoidanceType " +
                          std::to_string(static_cast<int>(avoidance)) + " is not 0 to 4; using 2 (Medium)",
                      &agent);
    avoidance = ObstacleAvoidanceType::Medium;
  }
  // Must come before usedAvoidance is overwritten, or a change of type would not reach the crowd.
  changed = changed || avoidance != agent.usedAvoidance;
  agent.usedAvoidance = avoidance;
  agent.settingsRead = true;
  return changed;
}

dtCrowdAgentParams NavigationSystem::ParamsOf(const NavMeshAgent& agent) const {
  const NavMeshAgent::Settings& u = agent.used;
  dtCrowdAgentParams p{};
  p.radius = u.radius;
  p.height = u.height;
  p.maxAcceleration = u.acceleration;
  // A top speed of 0 halts the agent while its target and path stay, so it can go on without a new
  // search.
  p.maxSpeed = agent.stopped ? 0 : u.speed;
  // Both ranges grow with the agent: a radius of 0.5 looks 6 m around for neighbours and 15 m
  // ahead to shorten the path.
  p.collisionQueryRange = u.radius * 12;
  p.pathOptimizationRange = u.radius * 30;
  p.separationWeight = u.separationWeight;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (u.separationWeight > 0) p.updateFlags |= DT_CROWD_SEPARATION;
  if (agent.usedAvoidance != ObstacleAvoidanceType::None) {
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(agent.usedAvoidance) - 1);
  }
  p.queryFilterType = 0;
  p.userData = nullptr;
  return p;
}

// A stopping distance of 0 never counts as reached here, so such an agent goes on to the end of
// its path.
bool NavigationSystem::WithinStoppingDistance(const NavMeshAgent& agent) const {
  const float stop = agent.used.stoppingDistance;
  const dtCrowdAgent* a = CrowdAgent(agent);
  if (!a || !agent.hasDestination || stop <= 0) return false;
  if (a->targetState == DT_CROWDAGENT_TARGET_VALID) return PathLength(*a, stop) <= stop;
  // While a path is found again, the last answer holds unless the destination is now plainly too far.
  if (Pending(*a)) return agent.arrived && dtVdist(a->npos, &agent.destinationPoint.x) <= stop;
  return false;
}

// Settings are read first because the arrival test uses the checked stopping distance. The crowd
// is updated only when a setting or the stopped state differs, and the agent must hold a slot.
void NavigationSystem::SyncSettings(NavMeshAgent& agent) {
  const bool changed = ReadSettings(agent);
  agent.arrived = WithinStoppingDistance(agent);
  const bool stopped = agent.isStopped || agent.arrived;
  if (!changed && stopped == agent.stopped) return;
  agent.stopped = stopped;
  const dtCrowdAgentParams params = ParamsOf(agent);
  crowd->updateAgentParameters(agent.crowdIndex, &params);
}

// ---------------------------------------------------------------------------------------------- [update]

void NavigationSystem::Run(FramePhase phase, float deltaTime) {
  if (phase != FramePhase::Navigation) return;
  BakeIfDue();
  // Written as a negated comparison so that a NaN time step is turned away along with zero and
  // negative ones.
  if (!crowd || onMesh == 0 || !(deltaTime > 0)) return;
  for (size_t i = 0; i < agents.size(); ++i) {
    NavMeshAgent& a = *agents[i];
    // Agents waiting off the mesh stay in the list for the next bake and are passed over here.
    if (a.crowdIndex < 0) continue;
    a.movedFromOutside = false;
    if (a.updatePosition) {
      const Vector3 p = a.transform->position();
      if (!SameBits(p, a.syncedPosition)) {
        TakeOut(a);
        // The transform is not written, so the object stays exactly where outside code put it. On
        // failure the agent has already lost its slot, and the loop goes on to the next one.
        if (!Place(a, p, false)) {
          Debug::LogWarning("NavMeshAgent on '" + NameOf(a) +
                                "' was moved off the navigation mesh; it does nothing until warped onto it",
                            &a);
          continue;
        }
        a.movedFromOutside = true;
      }
    }
    SyncSettings(a);
  }
  // Each agent's move and settings are in before the single crowd step, so agents react to one
  // another's current state.
  crowd->update(deltaTime, nullptr);
  for (NavMeshAgent* a : agents)
    if (a->crowdIndex >= 0) WriteBack(*a, deltaTime);
}

void NavigationSystem::WriteBack(NavMeshAgent& agent, float deltaTime) {
  const dtCrowdAgent& a = *crowd->getAgent(agent.crowdIndex);
  Transform& t = *agent.transform;
  // Rotation is held back too. The crowd has still moved the agent, and the next update without an
  // outside move writes that position.
  if (agent.movedFromOutside) return;  // the outside move holds this frame
  if (agent.updatePosition) {
    const Vector3 p = ToVector(a.npos);
    if (!SameBits(p, agent.syncedPosition)) {
      t.SetPosition(p);
      // Stored as the transform returns it, as in Place, so that this write is not mistaken for an
      // outside move.
      agent.syncedPosition = t.position();
    }
  }
  if (agent.updateRotation) {
    // Height is dropped so that the agent stays upright on slopes.
    const Vector3 v(a.vel[0], 0, a.vel[2]);
    // Below 1 mm/s the velocity gives no usable heading, so the present rotation is kept. The turn
    // is limited per frame: an angularSpeed of 120 over 0.02 s allows a step of 2.4.
    if (glm::dot(v, v) > 1e-6f)
      t.SetRotation(math::RotateTowards(t.rotation(), math::LookRotation(v), agent.used.angularSpeed * deltaTime));
  }
}

}  // namespace engine
