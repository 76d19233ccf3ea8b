#pragma once
// Base of every component attached to a GameObject. The engine sets gameObject and transform when the
// component is attached; they stay valid for the component's whole life.
//
// Life cycle (run by the World, see World.h for the frame order):
//   Awake      once, when the object is first active in the hierarchy (inside AddComponent/Instantiate);
//   OnEnable   on every activation while enabled (right after Awake the first time);
//   OnDisable  on every deactivation or disable, and before OnDestroy;
//   OnDestroy  once, when destroyed, only if Awake ran.
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Object.h"

namespace engine {

// Handle of a delayed action or routine; 0 is none.
using RoutineId = uint64_t;

class GameObject;
class Transform;
class FieldVisitor;
class World;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject = nullptr;  // set by the engine
  Transform* transform = nullptr;    // set by the engine

  // Enabled flag; components that cannot be disabled (Transform) ignore it.
  bool IsEnabled() const { return enabled; }
  void SetEnabled(bool value);
  // Enabled, awake, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  // True once Destroy (without delay) was called on this component, or it was destroyed.
  bool IsDestroyQueued() const { return destroyQueued || destroyed; }
  // True for Behaviour and its subclasses (a cheap test for systems that call Behaviour callbacks).
  bool IsBehaviour() const { return isBehaviour; }

  // Per-class execution-order number (lower runs first); 0 unless the class is registered with one.
  int ExecutionOrder() const { return executionOrder; }
  // Registered class name, or "" for unregistered types.
  std::string_view TypeName() const;
  // Identity of the component's concrete class (as used by the registries).
  const void* TypeKey() const { return typeKey; }

  // Reads or lists the serialised fields (templates, tools).
  virtual void VisitFields(FieldVisitor& /*visitor*/) {}

  template <class T>
  T* GetComponent() const;
  bool CompareTag(std::string_view tag) const;

  // Application notifications, delivered to every live component.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Components whose enabled flag means nothing (Transform) return false.
  virtual bool CanBeDisabled() const { return true; }

 private:
  friend class World;
  friend class GameObject;
  friend class Behaviour;
  bool enabled = true;
  bool awoken = false;
  bool enabledNotified = false;  // OnEnable delivered and not yet matched by OnDisable
  bool destroyQueued = false;
  bool destroyed = false;
  int executionOrder = 0;
  uint64_t creationSeq = 0;
  const void* typeKey = nullptr;
  // Per-frame callbacks this component takes part in (Behaviour only); a bit is cleared the first time the
  // base class's empty callback runs, so classes that do not override it cost nothing per frame.
  uint8_t callbackMask = 0;
  uint8_t listMask = 0;       // dispatch lists the component logically belongs to
  uint8_t inItemsMask = 0;    // ... and where it physically sits (see World::DispatchList)
  uint8_t inPendingMask = 0;
  bool isBehaviour = false;
  bool started = false;
  bool startQueued = false;
  bool quitNotified = false;
  uint32_t runEpoch = 0;  // bumped when the object leaves the active hierarchy: delayed actions drop
};

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return gameObject ? gameObject->template GetComponent<T>() : nullptr;
}
}  // namespace engine
