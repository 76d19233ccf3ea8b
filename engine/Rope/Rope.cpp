#include "engine/Rope/Rope.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Rope/RopeSolver.h"
#include "engine/Transform.h"

namespace engine {

static const bool registered = RegisterComponent<Rope>("Rope");

namespace {
// An anchor that moved less than this (world units) since the rope fell asleep does not wake it.
constexpr float kWakeDistance = 1e-4f;

float Distance2(const Vector3& a, const Vector3& b) {
  Vector3 d = a - b;
  return glm::dot(d, d);
}

// Moves p to the nearest point of the lens where the ball of radius ra around a and the ball of radius rb
// around b meet: onto one sphere when that lands inside the other ball, else onto the rim circle where the
// spheres cross (a single point of the line when the balls only touch).
void ProjectIntoLens(Vector3& p, const Vector3& a, float ra, const Vector3& b, float rb) {
  const Vector3 pa = p - a, pb = p - b;
  const float da2 = glm::dot(pa, pa), db2 = glm::dot(pb, pb);
  const bool outA = da2 > ra * ra, outB = db2 > rb * rb;
  if (!outA && !outB) return;
  if (outA) {
    const Vector3 q = a + pa * (ra / std::sqrt(da2));
    if (Distance2(q, b) <= rb * rb) return void(p = q);
  }
  if (outB) {
    const Vector3 q = b + pb * (rb / std::sqrt(db2));
    if (Distance2(q, a) <= ra * ra) return void(p = q);
  }
  const Vector3 ab = b - a;
  const float d = glm::length(ab);
  if (d < 1e-6f) return;
  const Vector3 axis = ab / d;
  const float along = std::clamp((d * d + ra * ra - rb * rb) / (2 * d), 0.0f, d);
  const float rim2 = ra * ra - along * along;
  Vector3 side = pa - axis * glm::dot(pa, axis);
  const float side2 = glm::dot(side, side);
  p = a + axis * along;
  if (rim2 > 0 && side2 > 1e-12f) p += side * (std::sqrt(rim2 / side2));
}
}  // namespace

void Rope::VisitFields(FieldVisitor& v) {
  v.Field("startAnchor", startAnchor);
  v.Field("endAnchor", endAnchor);
  v.Field("restLength", restLength);
  v.Field("segmentCount", segmentCount);
  v.Field("stretchingScale", stretchingScale);
  v.Field("stretchLimit", stretchLimit);
  v.Field("gravity", gravity);
  v.Field("damping", damping);
  v.Field("iterations", iterations);
  v.Field("sleepSpeed", sleepSpeed);
  v.Field("sleepSteps", sleepSteps);
  v.Field("flowSpeed", flowSpeed);
  v.Field("flowSpacing", flowSpacing);
  v.Field("radius", radius);
  v.Field("color", color);
  v.Field("solverEnabled", solverEnabled);
}

void Rope::OnEnable() { RopeSolver::Of(*gameObject->world).Add(this); }

void Rope::OnDisable() {
  if (auto* solver = gameObject->world->GetSystem<RopeSolver>()) solver->Remove(this);
}

void Rope::EnableSolver() {
  solverEnabled = true;
  sleeping = false;
  stillSteps = 0;
}

void Rope::DisableSolver() { solverEnabled = false; }

float Rope::TargetLength() const { return std::max(0.0f, restLength * stretchingScale); }

float Rope::Limit() const { return std::max(1.0f, stretchLimit); }

float Rope::CurrentLength() const {
  float length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += glm::length(points[i] - points[i - 1]);
  return length;
}

float Rope::StretchRatio() const {
  float target = TargetLength();
  return points.empty() || target <= 0 ? 0.0f : CurrentLength() / target;
}

bool Rope::IsTaut() const {
  Transform* a = startAnchor.Get();
  Transform* b = endAnchor.Get();
  if (!a || !b) return false;
  return glm::length(b->position() - a->position()) >= TargetLength() * Limit();
}

void Rope::AdvanceFlow(float deltaTime) {
  flowOffset += flowSpeed * deltaTime;
  if (flowSpacing > 0) {
    flowOffset -= std::floor(flowOffset / flowSpacing) * flowSpacing;
    if (flowOffset >= flowSpacing) flowOffset = 0;  // rounding of a tiny negative offset
  }
}

void Rope::Build(const Vector3& start, const Vector3& end, int segments) {
  if (segments != segmentCount)
    Debug::LogWarning("Rope on '" + gameObject->name + "': segment count " + std::to_string(segmentCount) +
                          " is outside 1.." + std::to_string(kMaxSegments) + "; using " + std::to_string(segments),
                      this);
  points.resize(static_cast<size_t>(segments) + 1);
  for (int i = 0; i <= segments; ++i) points[i] = start + (end - start) * (static_cast<float>(i) / segments);
  previous = points;
  segmentLength = TargetLength() / segments;
  sleeping = false;
  stillSteps = 0;
}

void Rope::Step(float fixedDeltaTime) {
  Transform* a = startAnchor.Get();
  Transform* b = endAnchor.Get();
  if (!a || !b) {
    if (!anchorWarned)
      Debug::LogWarning("Rope on '" + gameObject->name + "' has no " + (a ? "end" : "start") +
                            " anchor (unset or destroyed); it stays still until both anchors are set",
                        this);
    anchorWarned = true;
    return;
  }
  anchorWarned = false;
  const Vector3 start = a->position();
  const Vector3 end = b->position();
  const int segments = std::clamp(segmentCount, 1, kMaxSegments);
  if (points.size() != static_cast<size_t>(segments) + 1) Build(start, end, segments);
  if (!solverEnabled || fixedDeltaTime <= 0) return;

  const float segment = TargetLength() / segments;
  if (sleeping) {
    if (AnchorsStill(start, end, segment)) return;
    sleeping = false;
    stillSteps = 0;
  }
  segmentLength = segment;

  Integrate(start, end, fixedDeltaTime);
  const int passes = std::clamp(iterations, 1, kMaxIterations);
  const size_t n = points.size() - 1;
  for (int pass = 0; pass < passes; ++pass) Relax(segment, pass % 2 == 0);
  // A taut rope's reach is its share of the anchors' distance: the tethers then hold it on the line.
  const float reach = std::max(segment * Limit(), std::sqrt(Distance2(start, end)) / static_cast<float>(n));
  Tether(start, end, reach);
  UpdateSleep(fixedDeltaTime);
}

bool Rope::AnchorsStill(const Vector3& start, const Vector3& end, float segment) const {
  const float wake2 = kWakeDistance * kWakeDistance;
  return Distance2(start, points.front()) <= wake2 && Distance2(end, points.back()) <= wake2 &&
         segment == segmentLength;
}

void Rope::Integrate(const Vector3& start, const Vector3& end, float dt) {
  const float keep = std::clamp(1.0f - damping * dt, 0.0f, 1.0f);
  const Vector3 fall = gravity * (dt * dt);
  const size_t n = points.size() - 1;
  previous.front() = points.front() = start;
  previous.back() = points.back() = end;
  for (size_t i = 1; i < n; ++i) {
    const Vector3 p = points[i];
    points[i] += (p - previous[i]) * keep + fall;
    previous[i] = p;
  }
}

// One pass over the distance constraints, segments of one parity first, then the other: segments of one
// parity share no point, so their corrections do not wait on each other. The anchored end points have no
// inverse mass: the first and last segments move only their free point, the others share the correction.
void Rope::Relax(float segment, bool evenFirst) {
  const size_t n = points.size() - 1;
  if (n < 2) return;
  Vector3* x = points.data();
  auto relax = [x, segment](size_t i, float wp, float wq) {
    const Vector3 d = x[i + 1] - x[i];
    const float len2 = glm::dot(d, d);
    if (len2 < 1e-12f) return;
    const float len = std::sqrt(len2);
    const Vector3 correction = d * ((len - segment) / len);
    x[i] += correction * wp;
    x[i + 1] -= correction * wq;
  };
  for (size_t parity : {evenFirst ? 0u : 1u, evenFirst ? 1u : 0u}) {
    if (parity == 0) relax(0, 0, 1);
    for (size_t i = parity == 0 ? 2 : 1; i + 1 < n; i += 2) relax(i, 0.5f, 0.5f);
    if ((n - 1) % 2 == parity) relax(n - 1, 1, 0);
  }
}

// Long-range tethers: point i lies within i segments' reach of the start and (n - i) of the end, so the
// rope cannot sag past its limit however few constraint passes it gets, and lies straight when taut.
void Rope::Tether(const Vector3& start, const Vector3& end, float reach) {
  const size_t n = points.size() - 1;
  for (size_t i = 1; i < n; ++i)
    ProjectIntoLens(points[i], start, reach * static_cast<float>(i), end, reach * static_cast<float>(n - i));
}

void Rope::UpdateSleep(float dt) {
  const float still = sleepSpeed * dt;
  float moved2 = 0;
  for (size_t i = 1; i + 1 < points.size(); ++i) moved2 = std::max(moved2, Distance2(points[i], previous[i]));
  if (moved2 > still * still) {
    stillSteps = 0;
    return;
  }
  if (++stillSteps < sleepSteps) return;
  sleeping = true;
  std::copy(points.begin(), points.end(), previous.begin());  // wakes with no velocity
}

}  // namespace engine
