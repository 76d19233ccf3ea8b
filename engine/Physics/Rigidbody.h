#pragma once
// A simulated body. Dynamic bodies (the default) fall under gravity, take forces and collide; kinematic
// bodies (isKinematic) move only where game code puts them and push dynamic bodies out of their way. The
// colliders on the object and its descendants (down to the next Rigidbody) make the body's shape; the
// centre of mass is the centre of its collider when it has one solid collider, else the object's origin.
//
// The body and its Transform stay in step: the physics step writes the pose of awake dynamic bodies to the
// Transform, and a Transform moved by game code (SetPosition, Translate, a tween ...) moves the body at the
// next step or query, as a teleport that keeps the velocity. Settings (mass, drag, useGravity, isKinematic,
// constraints) are read at the next step or query. A Rigidbody cannot be disabled; deactivate its object.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode : uint8_t {
  Force,           // newtons, spread over the next step (mass matters)
  Acceleration,    // m/s², spread over the next step (mass ignored)
  Impulse,         // newton-seconds, applied now (mass matters)
  VelocityChange,  // m/s, applied now (mass ignored)
};

// Axes a dynamic body may not move along or turn about. Kinematic bodies ignore them.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flags)) != 0;
}

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1;             // kg; values not above 0 are logged and read as 0.001
  float drag = 0;             // 1/s: the velocity shrinks by 1 / (1 + drag * step) each step
  float angularDrag = 0.05f;  // 1/s, the same for the angular velocity
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  // Linear velocity, m/s, world space. For a kinematic body, the move of its last step over the step.
  Vector3 velocity() const;
  // Sets the velocity of a dynamic body (frozen axes stay 0) and wakes it; kinematic bodies ignore it.
  void SetVelocity(const Vector3& v);
  // Angular velocity, radians per second about each world axis.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);

  // World pose of the body (its Transform's).
  Vector3 position() const;
  Quaternion rotation() const;
  // Places the body (and its Transform) now, keeping its velocity.
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  // Places the body now like SetPosition/SetRotation; with resetVelocity its velocities become 0.
  // Trigger pairs it leaves end with an exit at the next step.
  void Teleport(const Vector3& p, bool resetVelocity = false);
  void Teleport(const Vector3& p, const Quaternion& q, bool resetVelocity = false);
  // Moves the body to p at the next physics step. A kinematic body travels there with the velocity that
  // takes it there in one step (pushing dynamic bodies); a dynamic body is placed there, keeping its
  // velocity. The last call before the step wins.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);

  // Forces on a dynamic body; kinematic bodies and bodies of inactive objects ignore them.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  // Torque about the centre of mass: N·m for Force, rad/s² for Acceleration, N·m·s for Impulse, rad/s
  // for VelocityChange.
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // A force applied at a world point: the force plus the torque it makes about the centre of mass.
  void AddForceAtPosition(const Vector3& force, const Vector3& point, ForceMode mode = ForceMode::Force);

  // A dynamic body at rest for a while sleeps until a force, a move or a contact wakes it.
  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool CanBeDisabled() const override { return false; }

 private:
  friend class PhysicsWorld;
  struct Settings {
    float mass = -1, drag = -1, angularDrag = -1, stepSeconds = -1;
    bool useGravity = false, isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
  };

  bool Simulated() const { return physics && !isKinematic; }
  Vector3 LinearFactor() const;
  Vector3 AngularFactor() const;

  PhysicsWorld* physics = nullptr;  // the world it is registered with, from OnEnable to OnDisable
  int slot = -1;                    // index in PhysicsWorld::bodies
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;  // when the shape is not a single centred solid
  std::vector<Collider*> attached;  // every collider moving with it (solids and triggers)
  std::vector<Collider*> solids;    // solid colliders, in compound child order
  bool shapeDirty = true;           // solids changed: rebuild the shape and mass
  bool inBulletWorld = false;
  bool awakeAtStep = false;         // awake when the step began: its pose is written back after the step
  int group = 0;                    // Bullet filter group while in the Bullet world
  Settings applied;
  bool moveQueued = false, rotateQueued = false;
  Vector3 movePos{0};
  Quaternion moveRot{1, 0, 0, 0};
  bool resetVelocity = false;
  Vector3 force{0}, torque{0};            // N and N·m for the next step
  Vector3 accel{0}, angularAccel{0};      // m/s² and rad/s² for the next step
  Vector3 syncedPos{0};               // the object's pose last given to or taken from Bullet
  Quaternion syncedRot{1, 0, 0, 0};
  // Pose of the Bullet body in the object's frame: the centre of a single solid, else identity.
  Vector3 offsetPos{0};
  Quaternion offsetRot{1, 0, 0, 0};
};

}  // namespace engine
