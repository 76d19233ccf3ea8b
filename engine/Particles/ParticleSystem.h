#pragma once
// A particle emitter: emits particles from a sphere or cone shape at a rate over time and in bursts, moves
// them under gravity, colours them by start colour × colour over lifetime and retires them after their
// lifetime. Simulated by ParticleSystemUpdater in the frame's animation phase with scaled time, so a time
// scale of 0 freezes it. Particles live in a fixed pool of maxParticles made at creation: emitting and
// simulating never allocate.
//
// Playback: Play starts a cycle of `duration` seconds (again and again when looping); a one-shot system
// stops emitting at the end of its cycle. The system is playing from Play until it has stopped emitting and
// its last particle died; then it is finished and its stopAction runs (Destroy: the object is destroyed).
//
// Template fields: "duration", "looping", "playOnAwake", "maxParticles", "startLifetime", "startSpeed",
// "startSize" ([min, max], picked uniformly per particle), "startColor", "colorOverLifetime" (a Gradient),
// "gravityModifier", "simulationSpace" (0 local, 1 world), "rateOverTime", "bursts" ([{"time", "count",
// "cycles", "interval"}]), "shape" ({"type": 0 sphere / 1 cone, "radius", "angle"}), "stopAction"
// (0 none, 1 destroy).
//
// The scene renderer draws Particles() as camera-facing quads (size × size at position, tinted by colour);
// nothing here renders.
#include <span>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Particles/Gradient.h"

namespace engine {

class FieldVisitor;

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemShapeType { Sphere = 0, Cone = 1 };
enum class ParticleSystemStopAction { None = 0, Destroy = 1 };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

// A value picked uniformly from [min, max] for each particle; authored as [min, max].
struct ParticleRange {
  float min = 1, max = 1;
  float Pick() const;
};

struct ParticleBurst {
  float time = 0;        // seconds into the cycle of the first emission
  int count = 30;        // particles per emission
  int cycles = 1;        // emissions
  float interval = 0.01f;  // seconds between emissions
  void VisitFields(FieldVisitor& v);
};

struct ParticleShape {
  ParticleSystemShapeType type = ParticleSystemShapeType::Cone;
  float radius = 1;   // sphere radius, or cone base radius (local units)
  float angle = 25;   // cone half-angle in degrees: the spread of directions around local +Z
  void VisitFields(FieldVisitor& v);
};

// One live particle. position, size and color are what a renderer draws.
struct Particle {
  Vector3 position{0};      // world space, as of the last simulation step
  float size = 1;           // world units
  Color color;              // start colour × colour over lifetime at the particle's age
  Vector3 simPosition{0};   // in the simulation space
  Vector3 velocity{0};      // simulation space, units per second
  Color startColor;
  float startSize = 1;      // before the object's scale
  float age = 0;            // seconds, scaled time
  float lifetime = 1;       // seconds
};

class ParticleSystem : public Component {
 public:
  // Main settings.
  float duration = 5;            // seconds of one cycle, scaled time
  bool looping = true;
  bool playOnAwake = true;
  int maxParticles = 1000;       // pool size, fixed at creation; further emissions are dropped
  ParticleRange startLifetime{5, 5};  // seconds
  ParticleRange startSpeed{5, 5};     // units per second along the emission direction
  ParticleRange startSize{1, 1};      // world units at scale 1
  Color startColor = Color::White();  // colour of particles emitted from now on; read and set by the game
  Gradient colorOverLifetime;         // multiplies the start colour over each particle's life (t = age / lifetime)
  float gravityModifier = 0;          // multiple of the gravity (0, -9.81, 0), world space
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;

  // Emission.
  float rateOverTime = 10;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;

  ParticleShape shape;

  // Starts emitting from time 0 of a cycle (nothing while emitting); live particles go on.
  void Play();
  // Stops emitting; live particles finish their lives unless the behaviour clears them too.
  void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  // Removes every live particle.
  void Clear();
  // Emits count particles at once (within the pool).
  void Emit(int count);

  bool isPlaying() const { return playing; }
  bool isEmitting() const { return emitting; }
  float time() const { return cycleTime; }  // seconds into the current cycle
  int particleCount() const { return count; }
  // The live particles, for renderers and tests; valid until the next simulation step or emission.
  std::span<const Particle> Particles() const { return {pool.data(), static_cast<size_t>(count)}; }

  // Advances the system by deltaTime seconds (the updater calls it once per frame).
  void Simulate(float deltaTime);

  void VisitFields(FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Particles the bursts emit over cycle times [from, to).
  int BurstsDue(float from, float to) const;
  void EmitOne(const Matrix4& toWorld, const Quaternion& worldRotation, float scale);
  void RefreshDrawn(const Matrix4& toWorld, float scale);
  float ScaleFactor() const;

  std::vector<Particle> pool;  // maxParticles long; [0, count) are live
  int count = 0;
  float cycleTime = 0;
  float emitCarry = 0;  // fraction of a particle owed by the rate
  bool playing = false;
  bool emitting = false;
};

}  // namespace engine
