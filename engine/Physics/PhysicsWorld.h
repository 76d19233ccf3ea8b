#pragma once
// The physics of one World, on Bullet: bodies, colliders, trigger events and queries. It runs in the
// FixedStep phase, before the rope solver; colliders and bodies register with it when they are enabled.
//
// One physics step (World::Step runs one per fixed step, after FixedUpdate; a time scale of 0 runs none):
//   1. Clears the last step's trigger events.
//   2. Builds colliders and bodies enabled since the last step; rebuilds changed shapes and settings.
//   3. Pushes placements to Bullet: queued MovePosition/MoveRotation, transforms moved by game code
//      (kinematic and dynamic bodies teleport there, static colliders follow), forces of the step.
//   4. Steps Bullet by exactly the fixed delta, in one substep.
//   5. Writes the poses of awake dynamic bodies to their transforms.
//   6. Finds the trigger pairs and lists the step's events (TriggerEvents), exits first, then enters,
//      then stays.
//   7. Turns them into the step's trigger contacts (TriggerContacts.h) and dispatches those, in order, to
//      the Behaviours of their receiving objects: OnTriggerEnter/Stay/Exit(a collider of the other side).
//      Only active and enabled Behaviours not queued for destruction hear them.
//
// What Behaviours hear: a contact is an object and the other side's body (the other collider's Rigidbody,
// or that collider itself when it has none). A pair is heard by the object of each of its colliders and,
// when different, by the object of that collider's Rigidbody, when that object has Behaviours (one that
// gains its first while overlapping hears Enter at the next step). However many colliders either side carries,
// an object hears one Enter when the first of its pairs with a body begins, one Stay per step while any
// lasts and one Exit when the last ends, so a game reaction runs once per object and step. Two objects
// that are two bodies stay two contacts (two creatures at a gate: each enters and exits).
//
// Trigger rules (per collider pair, as TriggerEvents() lists them; contacts follow their pairs):
//   - A pair is reported when at least one collider is a trigger and at least one has a Rigidbody
//     (kinematic counts). Two colliders of the same Rigidbody never pair.
//   - Enter in the first step of an overlap, Stay once in each later step it lasts, Exit in the first step
//     it is over. Overlaps are tested where the step begins (after step 3): a kinematic move or a teleport
//     counts in the step it is applied, a dynamic body's fall in the step after.
//   - A collider enabled (or whose object is activated) while overlapping raises Enter at the next step.
//   - A collider disabled or deactivated raises Exit for each of its pairs at the next step, heard by the
//     sides still active; disabled and enabled again before the step, the pair exits and enters again.
//   - A collider destroyed, or queued for destruction (Destroy on it, its object or an ancestor), raises
//     nothing more: its pairs are dropped without Exit.
//   - During dispatch, the events of a collider disabled or destroyed by an earlier callback are skipped
//     (its Enter/Stay are dropped; a disabled one exits at the next step as above).
//   - A teleport out of a volume raises Exit at the next step.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Physics/TriggerContacts.h"
#include "engine/Physics/TriggerEvent.h"
#include "engine/Physics/TriggerPairs.h"
#include "engine/World.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btEmptyShape;
class btOverlapFilterCallback;
class btTransform;

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world's physics.
  static PhysicsWorld& Of(World& world);

  uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::FixedStep); }
  void Run(FramePhase phase, float deltaTime) override;
  void OnComponentDestroyed(Component* c) override;
  bool WatchesDestruction(const Component& c) const override;

  // Runs one physics step of stepSeconds (what each fixed step runs). Ignored when not above 0 or when
  // called from a trigger callback.
  void Simulate(float stepSeconds);
  // Number of physics steps run so far.
  int64_t StepCount() const { return stepCount; }
  // The last step's trigger events; cleared when the next step begins.
  const std::vector<TriggerEvent>& TriggerEvents() const { return events; }

  // Acceleration of bodies that use gravity, m/s²; default (0, -9.81, 0).
  Vector3 gravity() const { return gravityValue; }
  void SetGravity(const Vector3& g);

  // Gives Bullet every placement and setting changed since the last step, without stepping. Queries do it
  // themselves; queued MovePosition/MoveRotation and forces wait for the step.
  void SyncTransforms();

  // The closest collider along the ray within maxDistance (metres; infinity is fine) on a layer of
  // layerMask (bit n for GameObject::layer n). Triggers count only with hitTriggers. A ray starting
  // inside a collider does not hit that collider. Returns false and leaves hit untouched when none.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
               RaycastHit& hit, bool hitTriggers = false);
  // Every such collider along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     uint32_t layerMask, bool hitTriggers = false);
  // The colliders that touch or overlap the sphere, in no particular order, each once.
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                       bool hitTriggers = false);

 private:
  friend class Collider;
  friend class Rigidbody;
  struct RayCollector;
  struct OverlapCollector;

  // Registration, from the components' OnEnable/OnDisable and destructors.
  void Register(Collider& c);
  void Unregister(Collider& c);
  void Forget(Collider& c);
  void Register(Rigidbody& rb);
  void Unregister(Rigidbody& rb);

  void Flush();
  void Build(Collider& c);
  void Unbuild(Collider& c);
  void Repend(Collider& c);
  void AddOwnObject(Collider& c);
  void RemoveOwnObject(Collider& c);
  void RebuildBodyShape(Rigidbody& rb);
  void ApplyMass(Rigidbody& rb);
  void ApplySettings(Rigidbody& rb, float stepSeconds);
  void PlaceBodyInBulletWorld(Rigidbody& rb);
  void TakeBodyOutOfBulletWorld(Rigidbody& rb);
  Rigidbody* ResolveBody(const Collider& c) const;
  // Takes item out of a list where each item knows its index (slot), moving the last item into its place.
  template <class T>
  static void SwapRemove(std::vector<T*>& list, T& item);
  // Bullet pose of a body whose object is at (p, q).
  static btTransform BodyPose(const Rigidbody& rb, const Vector3& p, const Quaternion& q);

  void Sync(bool forStep, float stepSeconds);
  void CheckSolids(Rigidbody& rb);
  void SyncBody(Rigidbody& rb, bool forStep, float stepSeconds);
  void SyncOwnObject(Collider& c, bool forStep);
  void PullBodies();
  void FindTriggerPairs();
  void GatherTriggerContacts();
  void AddTriggerSides(TriggerPhase phase, uint64_t pair, uint32_t order, Collider& self, Collider& other);
  void DispatchTriggerEvents();
  void Deliver(const TriggerContact& contact);

  bool Participates(const Collider* c) const;
  static bool DestroyPending(const Component* c);
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
  static bool Accepts(const Collider* c, uint32_t layerMask, bool hitTriggers);

  World& world;
  std::unique_ptr<btCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<btConstraintSolver> solver;
  std::unique_ptr<btOverlapFilterCallback> pairFilter;
  std::unique_ptr<btEmptyShape> emptyShape;  // shape of bodies without solid colliders
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;

  std::vector<Collider*> ownObjects;  // built colliders with their own Bullet object
  std::vector<Collider*> pendingColliders;
  std::vector<Rigidbody*> bodies;
  std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;  // freed once compounds are rebuilt
  bool bodiesDirty = false;           // some body needs its shape rebuilt
  bool staticSolidMoved = false;

  TriggerPairs pairs;
  std::vector<TriggerEvent> events;
  TriggerContacts contacts;
  Vector3 gravityValue{0, -9.81f, 0};
  int64_t stepCount = 0;
  bool dispatching = false;
};

}  // namespace engine
