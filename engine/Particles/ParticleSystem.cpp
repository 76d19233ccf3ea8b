/*
 * Runs a particle effect in a fixed pool whose first count entries are live. Each step ages and
 * moves the live particles, emits new ones for the stretch of cycle time that passed, then derives
 * the drawn position, size and colour from the simulated state. Playback rests on two flags:
 * emitting ends first, and playing ends once the pool has also run empty, which triggers the stop
 * action. Manual emission shares the same path but does not touch the flags.
 */
#include "engine/Particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/Particles/ParticleSystemUpdater.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

static const bool registered = RegisterComponent<ParticleSystem>("ParticleSystem");

namespace {
constexpr float kGravity = -9.81f;       // units per second², world Y
constexpr float kMinDuration = 0.001f;   // seconds: a shorter cycle counts as this long
constexpr int kMaxCyclesPerStep = 16;    // cycles a looping system runs in one step at most
constexpr float kMaxConeAngle = 89.0f;   // degrees

Vector3 RandomUnitVector() {
  const float z = Random::Range(-1.0f, 1.0f);
  const float phi = Random::Range(0.0f, 2.0f * glm::pi<float>());
  // Uniform height and uniform angle give directions spread evenly over the sphere. The max keeps
  // rounding from passing a negative number to sqrt.
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

Vector2 RandomInUnitDisc() {
  // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5, the disc that
  // holds a quarter of the area.
  const float r = std::sqrt(Random::Value());
  const float phi = Random::Range(0.0f, 2.0f * glm::pi<float>());
  return {r * std::cos(phi), r * std::sin(phi)};
}

void RangeField(FieldVisitor& v, std::string_view name, ParticleRange& range) {
  Vector2 pair{range.min, range.max};
  v.Field(name, pair);
  range.min = pair.x;
  range.max = pair.y;
}
}  // namespace

float ParticleRange::Pick() const { return min == max ? min : Random::Range(min, max); }

void ParticleBurst::VisitFields(FieldVisitor& v) {
  v.Field("time", time);
  v.Field("count", count);
  v.Field("cycles", cycles);
  v.Field("interval", interval);
}

void ParticleShape::VisitFields(FieldVisitor& v) {
  v.Field("type", type);
  v.Field("radius", radius);
  v.Field("angle", angle);
}

void ParticleSystem::VisitFields(FieldVisitor& v) {
  v.Field("duration", duration);
  v.Field("looping", looping);
  v.Field("playOnAwake", playOnAwake);
  v.Field("maxParticles", maxParticles);
  RangeField(v, "startLifetime", startLifetime);
  RangeField(v, "startSpeed", startSpeed);
  RangeField(v, "startSize", startSize);
  v.Field("startColor", startColor);
  v.Field("colorOverLifetime", colorOverLifetime);
  v.Field("gravityModifier", gravityModifier);
  v.Field("simulationSpace", simulationSpace);
  v.Field("stopAction", stopAction);
  v.Field("rateOverTime", rateOverTime);
  v.Field("bursts", bursts);
  v.Field("shape", shape);
}

// --------------------------------------------------------------------------------------------- playback

void ParticleSystem::Awake() { pool.assign(static_cast<size_t>(std::max(0, maxParticles)), Particle{}); }

void ParticleSystem::OnEnable() {
  ParticleSystemUpdater::Of(*gameObject->world).Add(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  // Looks the updater up without creating one, since there is nothing to leave if none exists.
  if (auto* updater = gameObject->world->GetSystem<ParticleSystemUpdater>()) updater->Remove(this);
  // Leaving the scene ends the effect without its stop action; playOnAwake starts it again on return.
  playing = emitting = false;
  count = 0;
}

// Can restart a system that is still playing out its last particles. Nothing is emitted here; the
// first particles come with the next simulation step.
void ParticleSystem::Play() {
  if (emitting) return;
  playing = emitting = true;
  cycleTime = 0;
  emitCarry = 0;
}

// Leaves playing set, so the next step that finds no live particles finishes the effect and runs
// its stop action, also after a clear.
void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
  emitting = false;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() { count = 0; }

// Works on a stopped system too: its particles are simulated until they die, but no stop action
// follows because playing stays false.
void ParticleSystem::Emit(int n) {
  if (n <= 0 || count >= static_cast<int>(pool.size())) return;
  const Matrix4& toWorld = transform->localToWorldMatrix();
  const Quaternion rotation = transform->rotation();
  const float scale = ScaleFactor();
  n = std::min(n, static_cast<int>(pool.size()) - count);
  for (int i = 0; i < n; ++i) EmitOne(toWorld, rotation, scale);
  // Fills the drawn fields at once, so renderers do not see stale values from a slot's previous
  // particle.
  RefreshDrawn(toWorld, scale);
}

// Reduces the scale to one factor, the mean of the absolute axes: (1, 2, -3) gives 2.
float ParticleSystem::ScaleFactor() const {
  const Vector3 s = glm::abs(transform->lossyScale());
  return (s.x + s.y + s.z) / 3.0f;
}

// Needs a free pool entry: callers cap their loops by the room left. The drawn fields stay stale
// until RefreshDrawn.
void ParticleSystem::EmitOne(const Matrix4& toWorld, const Quaternion& worldRotation, float scale) {
  Vector3 position, direction;
  if (shape.type == ParticleSystemShapeType::Sphere) {
    direction = RandomUnitVector();
    // The cube root fills the ball evenly by volume: a draw of 0.125 gives half the radius.
    position = direction * (shape.radius * std::cbrt(Random::Value()));
  } else {
    const Vector2 disc = RandomInUnitDisc();
    // The clamp keeps the tangent finite, as it grows without bound towards 90 degrees.
    const float spread = std::tan(std::clamp(shape.angle, 0.0f, kMaxConeAngle) * math::kDeg2Rad);
    position = Vector3(disc * shape.radius, 0);
    // The disc point that places the particle also tilts it, so the centre goes straight along +Z
    // and the rim leans by the full angle. At 45 degrees the spread is 1, and rim point (1, 0)
    // heads along (1, 0, 1).
    direction = glm::normalize(Vector3(disc * spread, 1));
  }
  Particle& p = pool[static_cast<size_t>(count++)];
  const float speed = startSpeed.Pick();
  if (simulationSpace == ParticleSystemSimulationSpace::World) {
    p.simPosition = Vector3(toWorld * glm::vec4(position, 1));
    // World particles take the object's rotation and scale once, here; local ones get them from
    // the matrix whenever they are drawn.
    p.velocity = worldRotation * direction * (speed * scale);
  } else {
    p.simPosition = position;
    p.velocity = direction * speed;
  }
  p.lifetime = startLifetime.Pick();
  p.startSize = startSize.Pick();
  p.startColor = startColor;
  p.age = 0;
}

// ------------------------------------------------------------------------------------------- simulation

void ParticleSystem::Simulate(float dt) {
  if (!playing && count == 0) return;
  const Matrix4& toWorld = transform->localToWorldMatrix();
  const Quaternion rotation = transform->rotation();
  const float scale = ScaleFactor();

  if (dt > 0 && count > 0) {
    Vector3 gravity(0, kGravity * gravityModifier, 0);
    if (simulationSpace == ParticleSystemSimulationSpace::Local)
      gravity = glm::inverse(rotation) * gravity / std::max(scale, 1e-6f);
    for (int i = 0; i < count;) {
      Particle& p = pool[static_cast<size_t>(i)];
      p.age += dt;
      if (p.age >= p.lifetime) {
        // The last live particle moves into this place, so i stays put and the moved one is still
        // aged in this step.
        p = pool[static_cast<size_t>(--count)];  // order is not kept
        continue;
      }
      p.velocity += gravity * dt;
      p.simPosition += p.velocity * dt;
      ++i;
    }
  }

  // Emission over [cycleTime, cycleTime + dt), cycle by cycle.
  float remaining = dt;
  const float cycle = std::max(duration, kMinDuration);
  // A step may cross cycle ends: with a duration of 5, a step of 0.2 from 4.9 covers [4.9, 5) and
  // then [0, 0.1). Time beyond the cycle limit is dropped.
  for (int wraps = 0; emitting && remaining > 0 && wraps < kMaxCyclesPerStep; ++wraps) {
    const float end = std::min(cycleTime + remaining, cycle);
    emitCarry += std::max(0.0f, rateOverTime) * (end - cycleTime);
    const int fromRate = static_cast<int>(emitCarry);
    // Keeps the fraction, so low rates work at high frame rates: 0.16 particles a step emits one
    // on the seventh step and carries 0.12.
    emitCarry -= static_cast<float>(fromRate);
    // Particles that find no room are lost, not owed later, because the carry has already been
    // reduced.
    const int owed = std::min(fromRate + BurstsDue(cycleTime, end), static_cast<int>(pool.size()) - count);
    for (int i = 0; i < owed; ++i) EmitOne(toWorld, rotation, scale);
    remaining -= end - cycleTime;
    cycleTime = end;
    if (cycleTime >= cycle) {
      if (looping)
        cycleTime = 0;
      else
        emitting = false;
    }
  }

  RefreshDrawn(toWorld, scale);

  if (playing && !emitting && count == 0) {
    // Cleared before the stop action, so the action runs once per playback.
    playing = false;
    if (stopAction == ParticleSystemStopAction::Destroy) gameObject->world->Destroy(gameObject);
  }
}

int ParticleSystem::BurstsDue(float from, float to) const {
  int due = 0;
  for (const ParticleBurst& b : bursts) {
    for (int k = 0; k < b.cycles; ++k) {
      // A negative interval counts as 0, so times never fall as k grows and the break below is
      // valid.
      const float at = b.time + static_cast<float>(k) * std::max(0.0f, b.interval);
      // The half-open window counts a burst on a step boundary once. Emissions at 1, 1.5 and 2
      // over [1.5, 2) yield just the one at 1.5; one at the cycle's very end does not fire.
      if (at >= to) break;
      if (at >= from) due += std::max(0, b.count);
    }
  }
  return due;
}

void ParticleSystem::RefreshDrawn(const Matrix4& toWorld, float scale) {
  const bool local = simulationSpace == ParticleSystemSimulationSpace::Local;
  for (int i = 0; i < count; ++i) {
    Particle& p = pool[static_cast<size_t>(i)];
    p.position = local ? Vector3(toWorld * glm::vec4(p.simPosition, 1)) : p.simPosition;
    p.size = p.startSize * scale;
    // A lifetime of zero or less would break the division, so it takes the gradient's end colour.
    const Color over = colorOverLifetime.Evaluate(p.lifetime > 0 ? p.age / p.lifetime : 1.0f);
    p.color = {p.startColor.r * over.r, p.startColor.g * over.g, p.startColor.b * over.b, p.startColor.a * over.a};
  }
}

}  // namespace engine
