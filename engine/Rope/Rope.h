#pragma once
// A rope between two anchors (a pump's hose): a chain of points moved by Verlet integration with distance
// constraints, stepped by RopeSolver in the fixed step.
//
// Length: the target length is restLength x stretchingScale, shared equally by segmentCount segments.
// While the anchors are closer than stretchLimit x the target length the rope hangs slack, and no point
// strays farther from either anchor than its share of that limit (so it does not sag past it under
// gravity). Farther apart, the rope is taut: it lies straight between the anchors and stretches; it never
// pulls them (anchors are transforms moved by their owners).
//
// Solver: while enabled, a rope whose points all moved slower than sleepSpeed for sleepSteps fixed steps
// sleeps (a step then only compares the anchors with its ends) until an anchor moves, its target length
// changes or EnableSolver is called. DisableSolver freezes the rope where it is, whatever its anchors do,
// until EnableSolver.
//
// Flow: flowOffset advances by flowSpeed per second of scaled time (once per frame, after the fixed
// steps; a time scale of 0 stops it), wrapped into [0, flowSpacing), asleep or not.
//
// A rope with an unset or destroyed anchor keeps its points where they are, logs one warning, and goes
// on once both anchors are alive again.
//
// Rendering: the scene renderer draws Points() as a tube of cylinders of `radius` in `color` and, while
// flowSpeed is not 0, liquid bulges at FlowOffset() + k x flowSpacing along the rope from its start.
#include <span>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Rope : public Component {
 public:
  static constexpr int kMaxSegments = 256;
  static constexpr int kMaxIterations = 64;

  Ref<Transform> startAnchor;     // the rope's first point follows it
  Ref<Transform> endAnchor;       // the rope's last point follows it
  float restLength = 1;           // world units, at stretching scale 1
  int segmentCount = 10;          // 1..kMaxSegments; the rope has segmentCount + 1 points
  float stretchingScale = 1;      // multiplies restLength (a hose sets it from the distance it spans)
  float stretchLimit = 1.1f;      // ratio (>= 1) over the target length past which the rope is held taut
  Vector3 gravity{0, -9.81f, 0};  // world units / s^2
  float damping = 2;              // 1 / s: share of the points' velocity lost per second
  int iterations = 12;            // constraint passes per fixed step, 1..kMaxIterations
  float sleepSpeed = 0.02f;       // world units / s: points slower than this count as still
  int sleepSteps = 25;            // consecutive still fixed steps before the rope sleeps
  float flowSpeed = 0;            // world units / s along the rope, start to end (negative runs back)
  float flowSpacing = 1;          // world units between liquid bulges; the flow offset wraps at it (> 0)
  float radius = 0.05f;           // world units, thickness of the drawn tube
  Color color = Color::White();

  // Switches the simulation on and wakes the rope.
  void EnableSolver();
  // Freezes the rope where it is; anchor moves are ignored until EnableSolver.
  void DisableSolver();
  bool IsSolverEnabled() const { return solverEnabled; }
  // Enabled but settled: skipped until an anchor moves or the target length changes.
  bool IsSleeping() const { return sleeping; }
  // Both anchors are alive.
  bool HasAnchors() const { return startAnchor && endAnchor; }

  // World positions, start anchor first, end anchor last; empty until a fixed step saw both anchors.
  std::span<const Vector3> Points() const { return points; }
  // World units along the rope from its start, in [0, flowSpacing).
  float FlowOffset() const { return flowOffset; }
  // restLength x stretchingScale, world units (0 for negative data).
  float TargetLength() const;
  // Length of the chain of points, world units.
  float CurrentLength() const;
  // CurrentLength / TargetLength; 0 while there are no points or the target length is 0.
  float StretchRatio() const;
  // The anchors are at least stretchLimit x the target length apart: the rope lies straight.
  bool IsTaut() const;

  // One simulation step of fixedDeltaTime seconds (RopeSolver calls it in the fixed step).
  void Step(float fixedDeltaTime);
  // Moves the flow on by deltaTime seconds of scaled time (RopeSolver calls it once per frame).
  void AdvanceFlow(float deltaTime);

  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Build(const Vector3& start, const Vector3& end, int segments);
  bool AnchorsStill(const Vector3& start, const Vector3& end, float segment) const;
  void Integrate(const Vector3& start, const Vector3& end, float dt);
  void Relax(float segment, bool evenFirst);
  void Tether(const Vector3& start, const Vector3& end, float reach);
  void UpdateSleep(float dt);
  float Limit() const;

  std::vector<Vector3> points;
  std::vector<Vector3> previous;  // positions of the step before (Verlet velocity)
  float segmentLength = 0;        // world units, rest length of one segment at the last simulated step
  float flowOffset = 0;
  int stillSteps = 0;
  bool solverEnabled = true;
  bool sleeping = false;
  bool anchorWarned = false;
};

}  // namespace engine
