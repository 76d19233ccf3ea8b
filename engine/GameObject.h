#pragma once
// A named object in a World's scene with a tag, a layer, an active flag, a Transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Component;
struct ComponentType;
class Transform;
class World;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  World* world = nullptr;  // owner; set at creation
  std::string tag;         // "" is untagged
  int layer = 0;           // 0..31

  Transform* transform() const { return transformComponent; }

  bool activeSelf() const { return active; }
  bool activeInHierarchy() const;
  // Activation runs Awake (first time) and OnEnable / OnDisable on the subtree, in execution order.
  void SetActive(bool value);
  bool CompareTag(std::string_view t) const { return tag == t; }
  // True once Destroy (without delay) was called on this object, or it was destroyed; not its ancestors.
  bool IsDestroyQueued() const { return destroyQueued || destroyed; }
  // Kept when the world loads another scene.
  bool persistent = false;

  // Adds a component; when the object is active, its Awake and OnEnable run inside this call. A destroyed
  // object (its destroy hooks running or done) takes none: logged, nullptr.
  template <class T>
  T* AddComponent();
  // The same for a registered type by name or by entry (templates, tools); unknown names are logged.
  Component* AddComponentByName(std::string_view typeName);
  Component* AddComponent(const ComponentType& type);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
  size_t ChildCount() const;
  GameObject* ChildAt(size_t index) const;
  GameObject* ParentObject() const;

 private:
  friend class World;
  friend class Transform;
  GameObject() = default;
  // executionOrder: the class's registered number (RegisteredOrder looks it up by key).
  Component* Attach(std::unique_ptr<Component> c, const void* typeKey, int executionOrder);
  static int RegisteredOrder(const void* typeKey);

  std::vector<std::unique_ptr<Component>> components;
  Transform* transformComponent = nullptr;
  bool active = true;
  bool destroyQueued = false;
  bool destroyed = false;
};

}  // namespace engine

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

namespace detail {
template <class T>
const void* TypeKey() {
  static const char key = 0;
  return &key;
}
}  // namespace detail

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(Attach(std::make_unique<T>(), detail::TypeKey<T>(), RegisteredOrder(detail::TypeKey<T>())));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components)
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components)
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (size_t i = 0; i < ChildCount(); ++i)
    if (T* t = ChildAt(i)->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (size_t i = 0; i < ChildCount(); ++i)
    for (T* t : ChildAt(i)->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->ParentObject())
    if (T* c = o->GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace engine
