/*
 * Keeps a Bullet world in step with the colliders and rigidbodies of an engine world and turns
 * overlaps with triggers into Behaviour callbacks. Components enter through Register, which queues
 * colliders and marks bodies dirty; Flush then builds shapes and Bullet objects. Sync runs before
 * a step or a valid query and compares fields and transforms bit by bit with the values last given
 * to Bullet, so that just the differences are passed on. A step runs Sync, Bullet, PullBodies,
 * FindTriggerPairs, GatherTriggerContacts and DispatchTriggerEvents in that order, each using what
 * the one before left. Static solids and triggers own a Bullet object, while the solids of a
 * Rigidbody are merged into its body, and ColliderOf maps both kinds back to a Collider.
 */
#include "engine/Physics/PhysicsWorld.h"

// Sections:
//   [registration]  components entering and leaving the simulation, building Bullet objects
//   [bodies]        body shapes, mass and settings
//   [sync]          placements to Bullet before a step or query, poses back after a step
//   [step]          the physics step, trigger pairs and their dispatch
//   [queries]       ray casts and overlaps

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/Assert.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Guarded.h"
#include "engine/Physics/BulletMath.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Transform.h"

namespace engine {

using bullet::SameBits;
using bullet::ToBt;
using bullet::ToQuaternion;
using bullet::ToVector3;

namespace {

// Filter groups of Bullet objects; MaskOf says which pairs the broadphase makes: solids collide with
// dynamic bodies, triggers overlap anything that has a Rigidbody (or is one's trigger).
constexpr int kStaticSolid = 1 << 0;
constexpr int kStaticTrigger = 1 << 1;
constexpr int kDynamic = 1 << 2;
constexpr int kKinematic = 1 << 3;
constexpr int kBodyTrigger = 1 << 4;

// Keep this table symmetric: PairFilter tests each group against the other's mask, so a bit set on
// one side alone makes no pair. For example kKinematic leaves out kStaticSolid and kKinematic, so
// a kinematic body passes through static solids and other kinematic bodies, yet still meets
// triggers and dynamic bodies. Group 0, used for bodies without solids, gets mask 0 and pairs with
// nothing.
int MaskOf(int group) {
  switch (group) {
    case kStaticSolid:
      return kDynamic | kBodyTrigger;
    case kStaticTrigger:
      return kDynamic | kKinematic | kBodyTrigger;
    case kDynamic:
      return kStaticSolid | kStaticTrigger | kDynamic | kKinematic | kBodyTrigger;
    case kKinematic:
      return kStaticTrigger | kDynamic | kBodyTrigger;
    case kBodyTrigger:
      return kStaticSolid | kStaticTrigger | kDynamic | kKinematic | kBodyTrigger;
    default:
      return 0;
  }
}

// What a Bullet object's user pointer is.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

constexpr float kMaxRayLength = 1e4f;    // metres: "infinite" rays stop here, where floats keep millimetres
constexpr float kSleepThreshold = 0.2f;  // m/s and rad/s under which a dynamic body may fall asleep
constexpr float kMinMass = 0.001f;       // kg

// Pairs follow the group masks; the parts of one Rigidbody (its body and the triggers attached to it carry
// the body's instance id in user index 2) never pair with each other.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    // Index 0 means no Rigidbody, so two objects that both carry 0 are not mistaken for parts of
    // the same body.
    return o0->getUserIndex2() == 0 || o0->getUserIndex2() != o1->getUserIndex2();
  }
};

// A sphere (its centre) or capsule (its axis) as a world segment p-q with a radius; false for other shapes.
bool CoreOf(const btCollisionObject* o, btVector3& p, btVector3& q, btScalar& r) {
  // The shape is read at the object's own world transform. That fits plain spheres and capsules; a
  // compound has its own shape type and ends in the false at the bottom, even if its children are
  // spheres.
  const btCollisionShape* s = o->getCollisionShape();
  const btTransform& t = o->getWorldTransform();
  if (s->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    p = q = t.getOrigin();
    r = static_cast<const btSphereShape*>(s)->getRadius();
    return true;
  }
  if (s->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
    const auto* c = static_cast<const btCapsuleShape*>(s);
    // Bullet's half height leaves out the caps. A capsule of radius 0.5 with a cylinder 1 long
    // gives a segment reaching 0.5 to each side of the centre, and the radius covers the rest.
    const btVector3 axis = t.getBasis().getColumn(c->getUpAxis()) * c->getHalfHeight();
    p = t.getOrigin() - axis;
    q = t.getOrigin() + axis;
    r = c->getRadius();
    return true;
  }
  return false;
}

// Squared distance between the segments p1-q1 and p2-q2.
btScalar SegmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
  // Squared lengths up to this count as a point. Spheres arrive here as segments of length zero,
  // and dividing by their length would give NaN.
  constexpr btScalar kEps = 1e-12f;
  const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  // s and t are the positions of the closest points along each segment, from 0 to 1. With the
  // point (0,3,0) against the segment from (0,-0.5,0) to (0,0.5,0), a is 0, e is 1 and f is 3.5,
  // so t clamps to 1 and the result is 2.5² = 6.25.
  const btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
  btScalar s = 0, t = 0;
  if (a <= kEps && e <= kEps) return r.length2();
  if (a <= kEps) {
    t = std::clamp(f / e, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (e <= kEps) {
      s = std::clamp(-c / a, btScalar(0), btScalar(1));
    } else {
      const btScalar b = d1.dot(d2), denom = a * e - b * b;
      // For parallel segments denom is 0 and any s is equally good to start from, so 0 is taken; t
      // and the clamps below then settle the pair.
      s = denom > 0 ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
      t = (b * s + f) / e;
      // Once t leaves the second segment it is pinned to that end, and s must be found again for
      // the pinned point. Keeping the old s would report a distance that is too large.
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

// During a step, pairs of a trigger and a sphere or capsule are tested here, exactly and without contact
// manifolds; the overlapping ones are listed in triggerOverlaps. Other pairs go through Bullet's narrowphase.
struct TriggerDispatcher final : btCollisionDispatcher {
  // Near is static because Bullet takes a plain function pointer; it gets back to this object
  // through the dispatcher argument.
  explicit TriggerDispatcher(btCollisionConfiguration* c) : btCollisionDispatcher(c) { setNearCallback(&Near); }

  // Set by Simulate just around stepSimulation. Outside a step Near falls through to Bullet's
  // default handling, so triggerOverlaps collects nothing there.
  bool stepping = false;
  // Holds raw Bullet objects, so it must be read before any of them is freed. Simulate clears it
  // before each step and FindTriggerPairs reads it right after.
  std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> triggerOverlaps;

  static void Near(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    auto& self = static_cast<TriggerDispatcher&>(d);
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    btVector3 p0, q0, p1, q1;
    btScalar r0, r1;
    if (self.stepping && !(o0->hasContactResponse() && o1->hasContactResponse()) && CoreOf(o0, p0, q0, r0) &&
        CoreOf(o1, p1, q1, r1)) {
      // The comparison is strict: spheres of radius 0.5 and 1 whose centres are 1.5 apart give
      // 2.25 < 2.25, so mere touching is no overlap. FindTriggerPairs treats contact points alike
      // by skipping distances of 0 and above.
      if (self.needsCollision(o0, o1) && SegmentDistance2(p0, q0, p1, q1) < (r0 + r1) * (r0 + r1))
        self.triggerOverlaps.emplace_back(o0, o1);
      // Returning even when the two are apart keeps the default callback from creating a manifold,
      // which FindTriggerPairs would otherwise look at as well.
      return;
    }
    defaultNearCallback(pair, d, info);
  }
};

// Bullet's damping factor d (v *= (1 - d)^dt) that makes v *= 1 / (1 + drag * dt) over one step.
float StepDamping(float drag, float dt) {
  if (!(drag > 0) || !(dt > 0) || !std::isfinite(drag)) return 0;
  // Solved from (1 - d)^dt = 1 / (1 + drag * dt). With drag 1 and a step of 0.02 s the velocity
  // must shrink by 1 / 1.02 = 0.98 per step; raised to the power 50 that is about 0.37, so d is
  // about 0.63. The result depends on dt, which is why ApplySettings works it out again when the
  // step length changes.
  return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The range test comes first because shifting a 32-bit mask by a negative amount or by 32 and more
// is undefined. Such layers match no mask, not even one with all bits set.
bool LayerIn(int layer, uint32_t mask) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u); }

const std::string& NameOf(const Component& c) { return c.gameObject ? c.gameObject->name : c.name; }

// Pose of a solid relative to its body: the shape's centre and rotation in the body's frame.
void LocalPose(const Rigidbody& rb, const Collider& s, const Vector3& scale, Vector3& pos, Quaternion& rot) {
  // On the same object the pose does not depend on where the body is, so moving the body leaves
  // the bits that CheckSolids compares unchanged. The exact identity rotation also lets BodyPose
  // take its short path.
  if (s.gameObject == rb.gameObject) {
    pos = s.center * scale;
    rot = Quaternion(1, 0, 0, 0);
    return;
  }
  // The conjugate is the inverse only for unit quaternions, so transforms are expected to hold
  // normalized rotations.
  const Quaternion inv = glm::conjugate(rb.transform->rotation());
  const Quaternion wr = s.transform->rotation();
  const Vector3 wp = s.transform->position() + wr * (s.center * scale);
  pos = inv * (wp - rb.transform->position());
  rot = glm::normalize(inv * wr);
}

}  // namespace

// World pose of the Bullet body for an object at p and q. The two differ by offsetPos and
// offsetRot when a lone solid is used without a compound; an object at (5,0,0), unrotated, with an
// offset of (0,1,0) puts the body at (5,1,0). PullBodies undoes this, so the two must change
// together.
btTransform PhysicsWorld::BodyPose(const Rigidbody& rb, const Vector3& p, const Quaternion& q) {
  if (rb.offsetRot == Quaternion(1, 0, 0, 0)) return ToBt(p + q * rb.offsetPos, q);
  return ToBt(p, q) * ToBt(rb.offsetPos, rb.offsetRot);
}

// Removes in constant time by moving the last element into the gap, so the order of the list is
// not kept and its slot must follow. Removing slot 1 of four items puts the former slot 3 there.
// If the item is itself the last one, its slot is written first and then cleared to -1, so that
// assignment must stay at the end.
template <class T>
void PhysicsWorld::SwapRemove(std::vector<T*>& list, T& item) {
  OVITRON_ASSERT(item.slot >= 0 && static_cast<size_t>(item.slot) < list.size() &&
                 list[static_cast<size_t>(item.slot)] == &item);
  T* last = list.back();
  list[static_cast<size_t>(item.slot)] = last;
  last->slot = item.slot;
  list.pop_back();
  item.slot = -1;
}

// The Bullet world keeps raw pointers to the dispatcher, broadphase, solver and configuration, and
// its pair cache keeps one to the filter, so all of them have to outlive it.
PhysicsWorld::PhysicsWorld(World& w) : world(w) {
  config = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<TriggerDispatcher>(config.get());
  auto dbvt = std::make_unique<btDbvtBroadphase>();
  // Bounds of moving proxies stretch half their size ahead, so a body that keeps moving updates the tree
  // (and looks for new pairs) less often.
  dbvt->setVelocityPrediction(0.5f);
  broadphase = std::move(dbvt);
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  pairFilter = std::make_unique<PairFilter>();
  emptyShape = std::make_unique<btEmptyShape>();
  dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  dynamics->getPairCache()->setOverlapFilterCallback(pairFilter.get());
  dynamics->setGravity(ToBt(gravityValue));
  // Sleeping static objects get their bounds updated when they move (SyncOwnObject), not every step.
  dynamics->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  // The world frees its objects before its systems, so these lists are empty unless a component outlives
  // its world: detach whatever is left.
  while (!bodies.empty()) Unregister(*bodies.back());
  while (!ownObjects.empty()) Unregister(*ownObjects.back());
  while (!pendingColliders.empty()) Unregister(*pendingColliders.back());
  // Pairs can still name colliders that are no longer registered. Clearing knownBy stops them from
  // pointing at this world once it is gone.
  for (Collider* c : pairs.Colliders()) c->knownBy = nullptr;
  contacts.Clear();
  // The Bullet world goes before the shapes, because its objects refer to shapes without owning
  // them.
  dynamics.reset();
  retiredShapes.clear();
}

PhysicsWorld& PhysicsWorld::Of(World& w) { return w.System<PhysicsWorld>(); }

void PhysicsWorld::Run(FramePhase phase, float deltaTime) {
  if (phase == FramePhase::FixedStep) Simulate(deltaTime);
}

bool PhysicsWorld::WatchesDestruction(const Component& c) const {
  return dynamic_cast<const Collider*>(&c) || dynamic_cast<const Rigidbody*>(&c);
}

// A collider needs both calls: Unregister takes it out of the simulation but leaves it known to
// the trigger pairs, and Forget removes it from those. A collider that was disabled earlier passes
// straight through Unregister and is still forgotten.
void PhysicsWorld::OnComponentDestroyed(Component* c) {
  if (auto* col = dynamic_cast<Collider*>(c)) {
    Unregister(*col);
    Forget(*col);
  } else if (auto* rb = dynamic_cast<Rigidbody*>(c)) {
    Unregister(*rb);
  }
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  gravityValue = g;
  dynamics->setGravity(ToBt(g));
  for (Rigidbody* rb : bodies)
    if (!rb->applied.isKinematic) rb->body->activate(true);
}

// ------------------------------------------------------------------------------------------ [registration]

void PhysicsWorld::Register(Collider& c) {
  // A second call for the same world does nothing, so a collider is queued once.
  if (c.physics == this) return;
  c.physics = this;
  // Outlives physics: Unregister clears physics but leaves knownBy, since pairs may still list the
  // collider until Forget.
  c.knownBy = this;
  c.pending = true;
  pendingColliders.push_back(&c);
}

void PhysicsWorld::Unregister(Collider& c) {
  if (c.physics != this) return;
  // Pairs are broken whether or not the collider is built, because one put back in the queue by
  // Repend is pending and may still have pairs from earlier steps.
  pairs.Break(&c);
  if (c.pending) {
    std::erase(pendingColliders, &c);
    c.pending = false;
  } else {
    Unbuild(c);
  }
  c.physics = nullptr;
}

void PhysicsWorld::Forget(Collider& c) {
  if (c.knownBy != this) return;
  pairs.Forget(&c);
  c.knownBy = nullptr;
}

// The Bullet body starts with the shared empty shape and outside the Bullet world. The dirty flags
// make the next Flush build its real shape and add it, by which time colliders registered in the
// meantime are in the queue too.
void PhysicsWorld::Register(Rigidbody& rb) {
  if (rb.physics == this) return;
  rb.physics = this;
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, emptyShape.get(), btVector3(0.1f, 0.1f, 0.1f));
  info.m_linearSleepingThreshold = kSleepThreshold;
  info.m_angularSleepingThreshold = kSleepThreshold;
  rb.body = std::make_unique<btRigidBody>(info);
  rb.body->setUserPointer(&rb);
  rb.body->setUserIndex(kBodyObject);
  // AddOwnObject gives the same id to the triggers attached to this body, which is how PairFilter
  // recognises parts of one Rigidbody.
  rb.body->setUserIndex2(rb.GetInstanceID());
  rb.syncedPos = rb.transform->position();
  rb.syncedRot = rb.transform->rotation();
  rb.offsetPos = Vector3(0);
  rb.offsetRot = Quaternion(1, 0, 0, 0);
  rb.body->setWorldTransform(BodyPose(rb, rb.syncedPos, rb.syncedRot));
  rb.body->setInterpolationWorldTransform(rb.body->getWorldTransform());
  rb.applied = Rigidbody::Settings{};
  rb.shapeDirty = true;
  bodiesDirty = true;
  rb.slot = static_cast<int>(bodies.size());
  bodies.push_back(&rb);
  // Colliders below it that were built already may belong to it now.
  for (Collider* c : rb.gameObject->GetComponentsInChildren<Collider>())
    if (c->physics == this && !c->pending) Repend(*c);
}

// The body leaves Bullet before its parts are taken apart. Its colliders are queued again rather
// than dropped, and the next Flush attaches them to a Rigidbody further up or makes them static.
void PhysicsWorld::Unregister(Rigidbody& rb) {
  if (rb.physics != this) return;
  TakeBodyOutOfBulletWorld(rb);
  while (!rb.attached.empty()) Repend(*rb.attached.back());
  rb.solids.clear();
  rb.compound.reset();
  rb.body.reset();
  SwapRemove(bodies, rb);
  rb.physics = nullptr;
}

// Searches the collider's own object first and then each parent, so the nearest Rigidbody wins.
// One that is not registered with this world is passed over and the search goes on upwards.
Rigidbody* PhysicsWorld::ResolveBody(const Collider& c) const {
  for (const GameObject* o = c.gameObject; o; o = o->ParentObject())
    for (const auto& comp : o->Components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->physics == this) return rb;
  return nullptr;
}

// The order matters: building solids marks their bodies dirty, rebuilding the bodies replaces the
// compounds that still point at old shapes, and only then may the retired shapes be freed.
void PhysicsWorld::Flush() {
  if (!pendingColliders.empty()) {
    std::vector<Collider*> batch;
    batch.swap(pendingColliders);
    for (Collider* c : batch) Build(*c);
  }
  if (bodiesDirty) {
    bodiesDirty = false;
    for (Rigidbody* rb : bodies)
      if (rb->shapeDirty) RebuildBodyShape(*rb);
  }
  retiredShapes.clear();
}

void PhysicsWorld::Build(Collider& c) {
  c.pending = false;
  c.body = ResolveBody(c);
  c.builtTrigger = c.isTrigger;
  // Triggers of a body are listed in attached but not in solids. Unregistering the body walks
  // attached, so a trigger missing from it would keep a pointer to a body that is gone.
  if (c.body) c.body->attached.push_back(&c);
  if (c.body && !c.builtTrigger) {
    // The body builds the shape with its own.
    c.shapeStale = true;
    c.body->solids.push_back(&c);
    c.body->shapeDirty = true;
    bodiesDirty = true;
    return;
  }
  c.builtScale = c.transform->lossyScale();
  c.builtKey = c.Key();
  c.shape = c.CreateShape(c.builtScale);
  AddOwnObject(c);
}

void PhysicsWorld::AddOwnObject(Collider& c) {
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(c.shape.get());
  obj->setUserPointer(&c);
  obj->setUserIndex(kColliderObject);
  obj->setUserIndex2(c.body ? c.body->GetInstanceID() : 0);
  // The group is fixed when the object is added, so a change of isTrigger goes through Repend and
  // a new object rather than being patched in place.
  int group;
  if (c.builtTrigger) {
    // Triggers stay awake so their overlaps are tested every step, sleeping bodies included.
    group = c.body ? kBodyTrigger : kStaticTrigger;
    obj->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                           (c.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
    obj->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    group = kStaticSolid;
    obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    obj->forceActivationState(ISLAND_SLEEPING);
    staticSolidMoved = true;  // bodies asleep where it appears must wake
  }
  c.syncedRot = c.transform->rotation();
  c.syncedPos = c.transform->position() + c.syncedRot * (c.center * c.builtScale);
  obj->setWorldTransform(ToBt(c.syncedPos, c.syncedRot));
  dynamics->addCollisionObject(obj.get(), group, MaskOf(group));
  c.object = std::move(obj);
  c.slot = static_cast<int>(ownObjects.size());
  ownObjects.push_back(&c);
}

// The object has to leave the Bullet world before it is freed, and the wake flag is chosen from
// builtTrigger because isTrigger may have changed since the object was built.
void PhysicsWorld::RemoveOwnObject(Collider& c) {
  dynamics->removeCollisionObject(c.object.get());
  if (!c.builtTrigger) staticSolidMoved = true;  // bodies resting on it must wake
  c.object.reset();
  SwapRemove(ownObjects, c);
}

// Undoes Build for both kinds of collider. A solid of a body has no object of its own, so for it
// the work is leaving attached and solids and marking the body for a rebuild.
void PhysicsWorld::Unbuild(Collider& c) {
  if (c.object) RemoveOwnObject(c);
  if (Rigidbody* rb = c.body) {
    std::erase(rb->attached, &c);
    if (auto it = std::find(rb->solids.begin(), rb->solids.end(), &c); it != rb->solids.end()) {
      rb->solids.erase(it);
      rb->shapeDirty = true;
      bodiesDirty = true;
    }
    c.body = nullptr;
  }
  // A body's compound may still point at the shape until it is rebuilt.
  if (c.shape) retiredShapes.push_back(std::move(c.shape));
}

// Used when a change cannot be applied in place, such as another body, another trigger state or,
// for an own object, another size. Unlike Unregister it leaves the trigger pairs alone, so a
// rebuilt collider does not count as having left.
void PhysicsWorld::Repend(Collider& c) {
  Unbuild(c);
  c.pending = true;
  pendingColliders.push_back(&c);
}

// ------------------------------------------------------------------------------------------------ [bodies]

void PhysicsWorld::TakeBodyOutOfBulletWorld(Rigidbody& rb) {
  if (!rb.inBulletWorld) return;
  dynamics->removeRigidBody(rb.body.get());
  rb.inBulletWorld = false;
}

void PhysicsWorld::PlaceBodyInBulletWorld(Rigidbody& rb) {
  if (rb.inBulletWorld) return;
  ApplyMass(rb);  // flags and gravity first: adding the body reads them
  // A body without solids gets group 0, so it moves and falls but meets nothing.
  rb.group = rb.solids.empty() ? 0 : rb.applied.isKinematic ? kKinematic : kDynamic;
  dynamics->addRigidBody(rb.body.get(), rb.group, MaskOf(rb.group));
  rb.inBulletWorld = true;
}

// Runs with the body out of the Bullet world, because its shape, group, mass and inertia all
// change. The order is shapes, offset, body pose, then mass: the pose needs the offset and the
// inertia needs the final shape.
void PhysicsWorld::RebuildBodyShape(Rigidbody& rb) {
  TakeBodyOutOfBulletWorld(rb);
  for (Collider* s : rb.solids) {
    const Vector3 scale = s->transform->lossyScale();
    // Shapes whose sizes and scale are the same bits as before are reused, so adding one solid
    // does not recreate its siblings.
    if (!s->shape || s->shapeStale || !SameBits(s->builtKey, s->Key()) || !SameBits(s->builtScale, scale)) {
      if (s->shape) retiredShapes.push_back(std::move(s->shape));
      s->builtKey = s->Key();
      s->builtScale = scale;
      s->shape = s->CreateShape(scale);
      s->shapeStale = false;
    }
    // For a solid the synced pose is relative to the body. CheckSolids compares against it later,
    // and the offset and compound children below are taken from it.
    LocalPose(rb, *s, scale, s->syncedPos, s->syncedRot);
  }
  rb.compound.reset();
  rb.offsetPos = Vector3(0);
  rb.offsetRot = Quaternion(1, 0, 0, 0);
  btCollisionShape* shape = emptyShape.get();
  if (rb.solids.size() == 1) {
    // One solid needs no compound: the Bullet body sits at the solid's centre instead.
    shape = rb.solids.front()->shape.get();
    // Bullet puts the centre of mass at the body's origin, so a lone solid is balanced around its
    // own centre. With several solids the offset stays zero and the centre of mass is the object's
    // origin.
    rb.offsetPos = rb.solids.front()->syncedPos;
    rb.offsetRot = rb.solids.front()->syncedRot;
  } else if (!rb.solids.empty()) {
    rb.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(rb.solids.size()));
    // Children are added in the order of solids. CheckSolids and ColliderOf use the same index for
    // both lists, so neither may be reordered without a rebuild.
    for (Collider* s : rb.solids) rb.compound->addChildShape(ToBt(s->syncedPos, s->syncedRot), s->shape.get());
    shape = rb.compound.get();
  }
  rb.body->setCollisionShape(shape);
  rb.body->setWorldTransform(BodyPose(rb, rb.syncedPos, rb.syncedRot));
  // Bullet derives a kinematic body's velocity from the gap between these two poses. Setting both
  // keeps a rebuild that shifts the origin from looking like motion.
  rb.body->setInterpolationWorldTransform(rb.body->getWorldTransform());
  rb.shapeDirty = false;
  rb.applied.mass = -1;  // the inertia follows the shape
  PlaceBodyInBulletWorld(rb);
}

// Copies the settings into applied before anything is checked, so a bad mass is remembered as
// given and logged again only when it changes or the body is placed anew, not on every sync.
void PhysicsWorld::ApplyMass(Rigidbody& rb) {
  btRigidBody& b = *rb.body;
  Rigidbody::Settings& a = rb.applied;
  a.mass = rb.mass;
  a.isKinematic = rb.isKinematic;
  a.useGravity = rb.useGravity;
  a.constraints = rb.constraints;
  if (rb.isKinematic) {
    b.setMassProps(0, btVector3(0, 0, 0));
    // setMassProps marks a massless body static; kinematic bodies must not be.
    b.setCollisionFlags((b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                        ~btCollisionObject::CF_STATIC_OBJECT);
    b.setLinearFactor(btVector3(1, 1, 1));
    b.setAngularFactor(btVector3(1, 1, 1));
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(btVector3(0, 0, 0));
    // Bullet does not put such a body to sleep, so its bounds are updated in each step even when
    // nothing else wakes it.
    b.forceActivationState(DISABLE_DEACTIVATION);
    return;
  }
  float m = rb.mass;
  if (!(m > 0) || !std::isfinite(m)) {
    Debug::LogError("Rigidbody on '" + NameOf(rb) + "': mass " + std::to_string(m) + " is not above 0; using " +
                        std::to_string(kMinMass),
                    &rb);
    m = kMinMass;
  }
  btVector3 inertia(0, 0, 0);
  if (rb.solids.empty())
    inertia = btVector3(1, 1, 1) * (0.1f * m);  // a solid ball of radius 0.5 m
  else
    b.getCollisionShape()->calculateLocalInertia(m, inertia);  // compounds: the box of their bounds
  b.setCollisionFlags(b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
  b.setMassProps(m, inertia);
  b.setLinearFactor(ToBt(rb.LinearFactor()));
  b.setAngularFactor(ToBt(rb.AngularFactor()));
  if (rb.useGravity) {
    b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(ToBt(gravityValue));
  } else {
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(btVector3(0, 0, 0));
  }
  b.updateInertiaTensor();
  // Bullet ignores ordinary state changes while deactivation is disabled, so a body that was
  // kinematic has to be forced back to the active state; otherwise it could never fall asleep.
  if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
  b.activate(true);
}

void PhysicsWorld::ApplySettings(Rigidbody& rb, float stepSeconds) {
  Rigidbody::Settings& a = rb.applied;
  // ApplyMass is not called here directly because PlaceBodyInBulletWorld does it. The flag is set
  // beforehand since the group is chosen from applied.
  if (a.isKinematic != rb.isKinematic) {
    // The filter group changes with it.
    TakeBodyOutOfBulletWorld(rb);
    a.isKinematic = rb.isKinematic;
    PlaceBodyInBulletWorld(rb);
  } else if (!SameBits(a.mass, rb.mass) || a.useGravity != rb.useGravity || a.constraints != rb.constraints) {
    ApplyMass(rb);
  }
  // Queries pass 0 and leave the damping as it is, since it means something only for a given step
  // length. Values are compared as bits, so a NaN drag equals itself and is reported once instead
  // of in every step.
  if (stepSeconds > 0 && (!SameBits(a.drag, rb.drag) || !SameBits(a.angularDrag, rb.angularDrag) ||
                          !SameBits(a.stepSeconds, stepSeconds))) {
    if (!(rb.drag >= 0) || !(rb.angularDrag >= 0))
      Debug::LogError("Rigidbody on '" + NameOf(rb) + "': drag " + std::to_string(rb.drag) + " / angularDrag " +
                          std::to_string(rb.angularDrag) + " must not be negative; using 0",
                      &rb);
    a.drag = rb.drag;
    a.angularDrag = rb.angularDrag;
    a.stepSeconds = stepSeconds;
    rb.body->setDamping(StepDamping(rb.drag, stepSeconds), StepDamping(rb.angularDrag, stepSeconds));
  }
}

// -------------------------------------------------------------------------------------------------- [sync]

void PhysicsWorld::SyncTransforms() { Sync(false, 0); }

// Each stage relies on the one before. The first Flush gives every body a shape, CheckSolids may
// dirty bodies or queue colliders for the second, and SyncOwnObject may queue more for the third.
// The wake-up comes last because own objects that are moved, added or removed along the way set
// staticSolidMoved.
void PhysicsWorld::Sync(bool forStep, float stepSeconds) {
  Flush();
  for (Rigidbody* rb : bodies) CheckSolids(*rb);
  Flush();
  for (Rigidbody* rb : bodies) SyncBody(*rb, forStep, stepSeconds);
  // Downwards: a collider rebuilt here leaves the list by swapping with the last, already visited one.
  for (size_t i = ownObjects.size(); i-- > 0;) SyncOwnObject(*ownObjects[i], forStep);
  Flush();
  if (staticSolidMoved) {
    staticSolidMoved = false;
    for (Rigidbody* rb : bodies)
      if (!rb->applied.isKinematic) rb->body->activate(true);
  }
}

void PhysicsWorld::CheckSolids(Rigidbody& rb) {
  bool moved = false;
  // Counts down because Repend erases the current entry from solids, which shifts just the entries
  // already visited.
  for (size_t i = rb.solids.size(); i-- > 0;) {
    Collider& s = *rb.solids[i];
    if (s.isTrigger != s.builtTrigger) {
      Repend(s);
      continue;
    }
    const Vector3 scale = s.transform->lossyScale();
    if (!SameBits(s.builtKey, s.Key()) || !SameBits(s.builtScale, scale)) {
      s.shapeStale = true;
      rb.shapeDirty = true;
      bodiesDirty = true;
    }
    // A dirty body has all its local poses computed again in RebuildBodyShape, and its child
    // indices may no longer match the compound, so patching a child here would be wasted or wrong.
    if (rb.shapeDirty) continue;
    Vector3 p;
    Quaternion q;
    LocalPose(rb, s, scale, p, q);
    if (SameBits(p, s.syncedPos) && SameBits(q, s.syncedRot)) continue;
    s.syncedPos = p;
    s.syncedRot = q;
    if (rb.compound) {
      rb.compound->updateChildTransform(static_cast<int>(i), ToBt(p, q), true);
    } else {
      // With a lone solid the offset is the solid's pose, so moving the solid moves the Bullet
      // body while the object's own transform stays put.
      rb.offsetPos = p;
      rb.offsetRot = q;
      rb.body->setWorldTransform(BodyPose(rb, rb.syncedPos, rb.syncedRot));
      rb.body->setInterpolationWorldTransform(rb.body->getWorldTransform());
    }
    moved = true;
  }
  if (moved && rb.inBulletWorld) {
    dynamics->updateSingleAabb(rb.body.get());
    if (!rb.applied.isKinematic) rb.body->activate(true);
  }
}

void PhysicsWorld::SyncBody(Rigidbody& rb, bool forStep, float stepSeconds) {
  ApplySettings(rb, stepSeconds);
  btRigidBody& b = *rb.body;
  Transform& t = *rb.transform;
  const bool kinematic = rb.applied.isKinematic;
  bool moved = false;
  // Queued moves wait for a step; a query leaves them queued and sees the transform as it stands.
  // If only one of the two is queued, the other half comes from the transform.
  if (forStep && (rb.moveQueued || rb.rotateQueued)) {
    const Vector3 p = rb.moveQueued ? rb.movePos : t.position();
    const Quaternion q = rb.rotateQueued ? rb.moveRot : t.rotation();
    if (rb.moveQueued) t.SetPosition(p);
    if (rb.rotateQueued) t.SetRotation(q);
    rb.moveQueued = rb.rotateQueued = false;
    // Read back rather than copied from p and q: the transform may not return exactly the bits it
    // was given, and the next bitwise comparison would then see a move that nobody made.
    rb.syncedPos = t.position();
    rb.syncedRot = t.rotation();
    b.setWorldTransform(BodyPose(rb, rb.syncedPos, rb.syncedRot));
    // A kinematic body keeps its last pose as the interpolation pose: Bullet derives its velocity from the two.
    if (!kinematic) b.setInterpolationWorldTransform(b.getWorldTransform());
    moved = true;
  } else {
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    if (!SameBits(p, rb.syncedPos) || !SameBits(q, rb.syncedRot)) {
      rb.syncedPos = p;
      rb.syncedRot = q;
      b.setWorldTransform(BodyPose(rb, p, q));
      // A transform changed by game code is a teleport. With both poses equal a kinematic body
      // gets no velocity from it, unlike a queued move.
      b.setInterpolationWorldTransform(b.getWorldTransform());
      moved = true;
    }
  }
  if (rb.resetVelocity) {
    rb.resetVelocity = false;
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
  }
  if (moved) {
    if (!kinematic) b.activate(true);
    // In a step Bullet updates the bounds of active objects itself. A query has no step, so
    // without this the broadphase would still hold the old box.
    if (rb.inBulletWorld && !forStep) dynamics->updateSingleAabb(&b);
  }
  if (!forStep) return;
  if (!kinematic) {
    b.applyCentralForce(ToBt(rb.force));
    b.applyTorque(ToBt(rb.torque));
    // Accelerations act as a change of velocity independent of mass: 10 m/s² over a step of 0.02 s
    // adds 0.2 m/s. Forces go to Bullet instead, which divides by the mass.
    btVector3 v = b.getLinearVelocity() + ToBt(rb.accel * stepSeconds);
    btVector3 w = b.getAngularVelocity() + ToBt(rb.angularAccel * stepSeconds);
    // Bullet scales forces and impulses by the factors; velocities set directly must obey them too.
    b.setLinearVelocity(v * b.getLinearFactor());
    b.setAngularVelocity(w * b.getAngularFactor());
  }
  // What was gathered counts for one step. A kinematic body drops it unused, so it does not burst
  // out when the body turns dynamic.
  rb.force = rb.torque = rb.accel = rb.angularAccel = Vector3(0);
  rb.awakeAtStep = b.isActive();
}

void PhysicsWorld::SyncOwnObject(Collider& c, bool forStep) {
  const Vector3 scale = c.transform->lossyScale();
  // Returns right after Repend, because the object no longer exists; the Flush at the end of Sync
  // builds the new one at the current pose.
  if (c.isTrigger != c.builtTrigger || !SameBits(c.builtKey, c.Key()) || !SameBits(c.builtScale, scale)) {
    Repend(c);
    return;
  }
  const Quaternion rot = c.transform->rotation();
  const Vector3 pos = c.transform->position() + rot * (c.center * scale);
  if (SameBits(pos, c.syncedPos) && SameBits(rot, c.syncedRot)) return;
  c.syncedPos = pos;
  c.syncedRot = rot;
  c.object->setWorldTransform(ToBt(pos, rot));
  // Triggers are awake, so a step updates their bounds; sleeping static solids need it done here.
  if (!c.builtTrigger) staticSolidMoved = true;
  if (!c.builtTrigger || !forStep) dynamics->updateSingleAabb(c.object.get());
}

void PhysicsWorld::PullBodies() {
  for (Rigidbody* rb : bodies) {
    if (rb->applied.isKinematic || !rb->inBulletWorld || !rb->awakeAtStep) continue;
    // The inverse of BodyPose: body pose times inverted offset gives the object's pose. With an
    // offset of (0,1,0) and an unrotated body at (5,1,0) the object lands at (5,0,0).
    const btTransform tr = rb->body->getWorldTransform() * ToBt(rb->offsetPos, rb->offsetRot).inverse();
    rb->transform->SetPositionAndRotation(ToVector3(tr.getOrigin()), ToQuaternion(tr.getRotation()));
    // Recording the pose as the transform returns it keeps the next Sync from taking the
    // simulation's own motion for a move by game code, which would count as a teleport.
    rb->syncedPos = rb->transform->position();
    rb->syncedRot = rb->transform->rotation();
  }
}

// -------------------------------------------------------------------------------------------------- [step]

void PhysicsWorld::Simulate(float stepSeconds) {
  if (!(stepSeconds > 0) || !std::isfinite(stepSeconds)) return;
  if (dispatching) {
    Debug::LogError("A physics step was asked for from a trigger callback; ignored");
    return;
  }
  events.clear();
  Sync(true, stepSeconds);
  if (dynamics->getNumCollisionObjects() == 0 && pairs.Count() == 0) {
    // Every world has physics; one with nothing in it (and no pair left to exit) has nothing to step.
    ++stepCount;
    return;
  }
  auto& triggers = static_cast<TriggerDispatcher&>(*dispatcher);
  triggers.triggerOverlaps.clear();
  triggers.stepping = true;
  // With 0 as the number of sub-steps Bullet advances once by exactly the given time, without
  // gathering remainders or interpolating.
  dynamics->stepSimulation(stepSeconds, 0, stepSeconds);
  triggers.stepping = false;
  ++stepCount;
  PullBodies();
  FindTriggerPairs();
  GatherTriggerContacts();
  DispatchTriggerEvents();
}

void PhysicsWorld::FindTriggerPairs() {
  pairs.BeginStep();
  for (const auto& [o0, o1] : static_cast<TriggerDispatcher&>(*dispatcher).triggerOverlaps) {
    // Overlaps listed by Near are between plain spheres and capsules, never compounds, so no child
    // index is needed.
    Collider* a = ColliderOf(o0, -1);
    Collider* b = ColliderOf(o1, -1);
    if (a && b && a != b) pairs.AddOverlap(a, b);
  }
  const int n = dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // Two solids make contacts too, but at least one side must be a trigger for the manifold to
    // matter here.
    if (o0->hasContactResponse() && o1->hasContactResponse()) continue;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() >= 0) continue;  // points near but apart are kept by Bullet; they do not overlap
      // Bullet stores the child's index in the contact point for compounds. For a body with a lone
      // solid or an own object the index is not used.
      Collider* a = ColliderOf(o0, pt.m_index0);
      Collider* b = ColliderOf(o1, pt.m_index1);
      if (a && b && a != b) pairs.AddOverlap(a, b);
      break;
    }
  }
  // Colliders on their way out raise nothing more.
  pairs.EndStep(events, [](const Collider* c) { return c->builtTrigger; }, &DestroyPending);
}

void PhysicsWorld::GatherTriggerContacts() {
  contacts.BeginStep();
  if (events.empty() && contacts.Idle()) return;
  for (size_t i = 0; i < events.size(); ++i) {
    const TriggerEvent& e = events[i];
    Collider* t = e.trigger.Get();
    Collider* o = e.other.Get();
    if (!t || !o) continue;
    const uint32_t index = static_cast<uint32_t>(i);
    const uint64_t pair = TriggerPairs::KeyOf(t, o);
    if (e.phase == TriggerPhase::Exit) {
      contacts.AddExit(pair, index);
      continue;
    }
    // Each event takes four order numbers, two sides with up to two receivers each, so contacts
    // can follow the order of events. Event 3 uses 12 and 13 for the trigger's side and 14 and 15
    // for the other's.
    AddTriggerSides(e.phase, pair, index * 4, *t, *o);
    AddTriggerSides(e.phase, pair, index * 4 + 2, *o, *t);
  }
  contacts.EndStep();
}

// The side of a pair seen from self: heard by self's object and, when different, its body's object. An
// object without Behaviours hears nothing and is not followed.
void PhysicsWorld::AddTriggerSides(TriggerPhase phase, uint64_t pair, uint32_t order, Collider& self, Collider& other) {
  auto listens = [](const GameObject* go) {
    if (go)
      for (const auto& comp : go->Components())
        if (comp->IsBehaviour()) return true;
    return false;
  };
  // The contact is keyed by receiver and the other side's body object, so several colliders of one
  // Rigidbody entering the same trigger share one key for that receiver.
  GameObject* otherBody = other.body ? other.body->gameObject : other.gameObject;
  GameObject* receivers[2] = {self.gameObject,
                              self.body && self.body->gameObject != self.gameObject ? self.body->gameObject : nullptr};
  for (uint32_t r = 0; r < 2; ++r) {
    if (!otherBody || !listens(receivers[r])) continue;
    TriggerSide side;
    side.contact = TriggerContacts::KeyOf(*receivers[r], *otherBody);
    side.pair = pair;
    side.order = order + r;
    side.phase = phase;
    side.receiver = receivers[r];
    side.self = &self;
    side.other = &other;
    contacts.Add(side);
  }
}

void PhysicsWorld::DispatchTriggerEvents() {
  if (contacts.Contacts().empty()) return;
  dispatching = true;
  // The list is not changed while it is dispatched (no step can run from a callback).
  for (const TriggerContact& c : contacts.Contacts()) Deliver(c);
  dispatching = false;
}

// Calls the Behaviours of the contact's receiver with the other collider of its first pair that still
// counts; once none does, the rest of the receiver's Behaviours hear nothing.
void PhysicsWorld::Deliver(const TriggerContact& contact) {
  // An earlier callback can disable or destroy either collider, so the pair to report is chosen
  // again before each Behaviour instead of once per contact.
  const std::span<const TriggerSide> candidates = contacts.Candidates(contact);
  auto counting = [&]() -> const TriggerSide* {
    for (const TriggerSide& side : candidates) {
      Collider* s = side.self.Get();
      Collider* o = side.other.Get();
      // An exit must still reach the receiver when a collider was merely disabled, so it asks only
      // that both exist and are not being destroyed. Enter and stay also need both to be
      // registered now.
      const bool counts = contact.phase == TriggerPhase::Exit ? s && o && !DestroyPending(s) && !DestroyPending(o)
                                                                : Participates(s) && Participates(o);
      if (counts) return &side;
    }
    return nullptr;
  };
  for (size_t k = 0;; ++k) {
    // The receiver is looked up and its component count read on every turn, because a callback may
    // destroy the object or change its list. A range loop could be left with a dangling iterator.
    GameObject* go = contact.receiver.Get();
    if (!go || k >= go->Components().size()) break;
    Component* comp = go->Components()[k].get();
    if (!comp->IsBehaviour()) continue;
    auto* b = static_cast<Behaviour*>(comp);
    if (DestroyPending(b) || !b->IsActiveAndEnabled()) continue;
    const TriggerSide* side = counting();
    if (!side) return;
    Collider* o = side->other.Get();
    switch (contact.phase) {
      case TriggerPhase::Enter:
        Guarded(*b, "OnTriggerEnter", [b, o] { b->OnTriggerEnter(o); });
        break;
      case TriggerPhase::Stay:
        Guarded(*b, "OnTriggerStay", [b, o] { b->OnTriggerStay(o); });
        break;
      case TriggerPhase::Exit:
        Guarded(*b, "OnTriggerExit", [b, o] { b->OnTriggerExit(o); });
        break;
    }
  }
}

bool PhysicsWorld::Participates(const Collider* c) const { return c && c->physics == this && !DestroyPending(c); }

bool PhysicsWorld::DestroyPending(const Component* c) {
  if (!c || !c->IsAlive() || c->IsDestroyQueued()) return true;
  // Queuing an object for destruction takes its children along, so a collider counts as leaving
  // when any ancestor is queued, even if nothing on its own object shows it.
  for (const GameObject* o = c->gameObject; o; o = o->ParentObject())
    if (!o->IsAlive() || o->IsDestroyQueued()) return true;
  return false;
}

// Gives nullptr for objects of neither kind, for a body without solids and for a child index out
// of range; callers must check. Without a compound the lone solid is returned whatever the index.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
  if (object->getUserIndex() == kColliderObject) return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyObject) return nullptr;
  const auto* rb = static_cast<const Rigidbody*>(object->getUserPointer());
  if (rb->solids.empty()) return nullptr;
  if (!rb->compound) return rb->solids.front();
  return childIndex >= 0 && childIndex < static_cast<int>(rb->solids.size()) ? rb->solids[static_cast<size_t>(childIndex)]
                                                                              : nullptr;
}

// Tests builtTrigger, the state the Bullet objects were built for, rather than the public field.
bool PhysicsWorld::Accepts(const Collider* c, uint32_t layerMask, bool hitTriggers) {
  return c && LayerIn(c->gameObject->layer, layerMask) && (hitTriggers || !c->builtTrigger) && !DestroyPending(c);
}

// ----------------------------------------------------------------------------------------------- [queries]

struct PhysicsWorld::RayCollector final : btCollisionWorld::RayResultCallback {
  btVector3 from, to;
  float length = 0;
  uint32_t layerMask = 0;
  bool hitTriggers = false;
  std::vector<RaycastHit>* all = nullptr;  // every hit, or only the closest in closest
  RaycastHit closest;
  bool found = false;

  // Replaces Bullet's own test and does not look at filter groups, so layers and trigger state
  // alone decide what a ray can meet. A body is let through whole since its solids may sit on
  // different layers.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kColliderObject)
      return Accepts(static_cast<const Collider*>(o->getUserPointer()), layerMask, hitTriggers);
    return o->getUserIndex() == kBodyObject;  // its solids are checked one by one
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = ColliderOf(r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    // Returning the unchanged fraction does not shorten the ray, so a rejected collider hides
    // nothing behind it. Collecting all hits relies on the same thing below.
    if (!Accepts(c, layerMask, hitTriggers)) return m_closestHitFraction;
    RaycastHit h;
    h.collider = c;
    // The fraction runs from 0 at the origin to 1 at the end: 0.2 on a 50 m ray is a distance of
    // 10 m.
    h.distance = r.m_hitFraction * length;
    h.point = ToVector3(from.lerp(to, r.m_hitFraction));
    const btVector3 n =
        normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    h.normal = math::Normalized(ToVector3(n));
    if (all) {
      all->push_back(h);
      return m_closestHitFraction;
    }
    closest = h;
    found = true;
    m_collisionObject = r.m_collisionObject;
    // Shortening the ray to this hit lets Bullet skip everything farther away, so the last hit
    // stored is the closest.
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

struct PhysicsWorld::OverlapCollector final : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe = nullptr;
  uint32_t layerMask = 0;
  bool hitTriggers = false;
  std::vector<Collider*>* out = nullptr;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kColliderObject)
      return Accepts(static_cast<const Collider*>(o->getUserPointer()), layerMask, hitTriggers);
    return o->getUserIndex() == kBodyObject;
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Points at distance 0 pass, so colliders that merely touch the sphere are found, unlike in
    // the trigger test of a step.
    if (cp.getDistance() > 0) return 0;
    // The probe can be on either side of a contact, and the child index has to come from the side
    // that is not the probe.
    const bool probeFirst = w0->getCollisionObject() == probe;
    Collider* c = ColliderOf(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(), probeFirst ? index1 : index0);
    // One collider can produce several contact points; the search keeps it from being listed
    // twice.
    if (Accepts(c, layerMask, hitTriggers) && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
    return 0;
  }
};

namespace {
// The ray as a Bullet segment; false for a direction that is zero or not finite, or a distance not above 0.
bool RaySegment(const Vector3& origin, const Vector3& direction, float maxDistance, btVector3& from, btVector3& to,
                float& length) {
  const float d = glm::length(direction);
  // Written as negated comparisons so that NaN fails too: !(d > 0) is true for NaN, where d <= 0
  // would be false.
  if (!(d > 0) || !std::isfinite(d) || !(maxDistance > 0) || !Finite(origin)) return false;
  length = std::min(maxDistance, kMaxRayLength);
  from = ToBt(origin);
  // Dividing by d means the direction need not be normalized. Direction (0,0,2) with distance 10
  // is scaled by 5 and ends 10 m along Z, not 20.
  to = ToBt(origin + direction * (length / d));
  return true;
}
}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& hit, bool hitTriggers) {
  RayCollector cb;
  if (!RaySegment(origin, direction, maxDistance, cb.from, cb.to, cb.length)) return false;
  // Moves made since the last step are taken in first, so the ray meets objects where their
  // transforms are now. A rejected ray returns before this and costs no sync.
  Sync(false, 0);
  cb.layerMask = layerMask;
  cb.hitTriggers = hitTriggers;
  dynamics->rayTest(cb.from, cb.to, cb);
  // hit is written only on success; after a miss the caller's value is unchanged.
  if (!cb.found) return false;
  hit = cb.closest;
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 uint32_t layerMask, bool hitTriggers) {
  std::vector<RaycastHit> hits;
  RayCollector cb;
  if (!RaySegment(origin, direction, maxDistance, cb.from, cb.to, cb.length)) return hits;
  Sync(false, 0);
  cb.layerMask = layerMask;
  cb.hitTriggers = hitTriggers;
  cb.all = &hits;
  dynamics->rayTest(cb.from, cb.to, cb);
  // Bullet reports hits in tree order, not by distance. The stable sort keeps hits at equal
  // distance in the order they were reported.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                                   bool hitTriggers) {
  std::vector<Collider*> out;
  if (!(radius >= 0) || !std::isfinite(radius) || !Finite(center)) {
    Debug::LogError("OverlapSphere: radius " + std::to_string(radius) + " or its centre is not usable; nothing found");
    return out;
  }
  Sync(false, 0);
  // A radius of 0 is accepted and raised to a tenth of a millimetre, so the query acts as a point
  // test with a shape that still has a size.
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe lives on the stack and is not added to the Bullet world, so it makes no trigger
  // pairs and other queries do not see it.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCollector cb;
  cb.probe = &probe;
  cb.layerMask = layerMask;
  cb.hitTriggers = hitTriggers;
  cb.out = &out;
  dynamics->contactTest(&probe, cb);
  return out;
}

}  // namespace engine
