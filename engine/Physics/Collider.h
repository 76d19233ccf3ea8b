#pragma once
// Base of the physics shapes: SphereCollider, BoxCollider and CapsuleCollider.
//
// A collider moves with the nearest Rigidbody on its object or an ancestor (attachedRigidbody). One without a
// Rigidbody is static: it does not move by itself and follows its transform when game code moves it. Shapes
// take the object's world scale. Moves and field changes (isTrigger, center, sizes) reach the simulation at
// the next physics step or query. SetEnabled(false) or deactivating the object takes the collider out of the
// simulation at once. Trigger rules are listed in PhysicsWorld.h.
//
// Caveat: a collider whose object is moved under another Rigidbody after it was enabled keeps its old body
// until it is disabled and enabled again.
#include <array>
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Physics/Bounds.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;  // reports overlaps (OnTriggerEnter/Stay/Exit) instead of colliding
  Vector3 center{0};       // centre of the shape in the object's local space, metres before scale

  // The Rigidbody this collider moves with, or nullptr when it is static.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the shape at the transform's current placement.
  Bounds bounds() const;

  void VisitFields(FieldVisitor& v) override;

 protected:
  // Sizes the shape is built from (before scale); when any changes, the shape is rebuilt.
  using ShapeKey = std::array<float, 4>;
  virtual ShapeKey Key() const = 0;
  // A new Bullet shape for the current sizes at the given world scale, centred on the origin.
  // Sizes that are negative or not finite are logged and clamped to a tiny positive size.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
  // Logs a bad size of this collider once per rebuild and returns a usable one (metres).
  float CheckedSize(float value, const char* field) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  PhysicsWorld* physics = nullptr;    // the world it is registered with, from OnEnable to OnDisable
  PhysicsWorld* knownBy = nullptr;    // the world that may still list it in trigger pairs
  bool pending = false;               // registered, waiting to be built at the next flush
  int slot = -1;                      // index in PhysicsWorld::ownObjects when it has its own object
  Rigidbody* body = nullptr;          // the body it was built into or attached to
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // own Bullet object: static colliders and all triggers
  bool shapeStale = false;            // a solid of a body whose shape is rebuilt with the body
  ShapeKey builtKey{};
  Vector3 builtScale{0};
  bool builtTrigger = false;
  // Placement last given to Bullet: world pose of the shape's centre for an own object, the pose
  // relative to the body for a solid of a body.
  Vector3 syncedPos{0};
  Quaternion syncedRot{1, 0, 0, 0};
};

}  // namespace engine
