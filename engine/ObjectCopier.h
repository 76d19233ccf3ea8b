#pragma once
// Copies of live objects: a deep copy of a GameObject and its subtree, as Instantiate builds a template.
//
//   GameObject* ice = engine::Instantiate(spawned, spawned->transform()->position(), Quaternion(1, 0, 0, 0));
//
// What is copied, for the original and every live descendant in sibling order:
// - name, tag, layer, active flag and local placement (the root: see placement below);
// - every live registered component with its enabled flag and its fields, read through the registry's field
//   visitor (VisitFields) as they are now; a component type that is not registered is skipped (logged);
// - references to objects and components inside the copied tree point at their copies; references to
//   anything outside it are kept; assets and templates are shared;
// - state a type keeps outside its fields, through the copy hooks its type registers (renderers copy their
//   own material copies).
// Placement of the copy's root: without a parent it takes the original's world position, rotation and
// scale; under a parent it takes the original's local values; a position and rotation given are then set in
// world space. The copy is built inactive and then activated as one creation batch: the creation hooks of
// its active objects run inside the call, before it returns (as for Instantiate), and the first-frame hooks
// come later. Runtime state that is not a field (particles in flight, routines, tweens) is not copied.
// A destroyed or missing original is logged and answered with nullptr.
#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

class ObjectCopier {
 public:
  using Hook = std::function<void(Component& copy, const Component& original)>;

  // Copies original into its world; position and rotation may be nullptr (see placement above).
  static GameObject* Copy(const GameObject* original, const Vector3* position, const Quaternion* rotation,
                          Transform* parent);
  // Registers what a component type copies beyond its fields; runs after the fields of every copied
  // component are set, before the creation hooks.
  static void RegisterHook(const void* typeKey, Hook hook);
};

template <class T>
bool RegisterCopyHook(void (*copy)(T& copy, const T& original)) {
  ObjectCopier::RegisterHook(detail::TypeKey<T>(), [copy](Component& c, const Component& o) {
    copy(static_cast<T&>(c), static_cast<const T&>(o));
  });
  return true;
}

// A copy of a live object (see above), in the original's world.
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

// A copy of the object of a live component; returns the copy's component of the same place.
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Transform* parent = nullptr);

namespace detail {
// The component of copy that stands where original stands on its object (same type, same rank).
Component* CopiedComponent(const Component* original, GameObject* copy);
}  // namespace detail

template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  GameObject* copy = ObjectCopier::Copy(original ? original->gameObject : nullptr, &position, &rotation, parent);
  return static_cast<T*>(detail::CopiedComponent(original, copy));
}

template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Transform* parent) {
  GameObject* copy = ObjectCopier::Copy(original ? original->gameObject : nullptr, nullptr, nullptr, parent);
  return static_cast<T*>(detail::CopiedComponent(original, copy));
}

}  // namespace engine
