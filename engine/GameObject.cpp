/*
 * Implements how a game object owns its components, works out its activity and reaches its
 * relatives through its Transform. Every way of adding a component ends in Attach, which fills in
 * the component's links before telling the world. Activity changes go to the world too, together
 * with the state the object had before.
 */
#include "engine/GameObject.h"

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/World.h"

namespace engine {

GameObject::~GameObject() {
  // Components go before the object; the Transform last (others may read it in destructors).
  while (components.size() > 1) components.pop_back();
  // The loop stops at one component, so this order relies on the Transform being first in the
  // list.
  components.clear();
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transformComponent; t; t = t->parent())
    if (!t->gameObject->active) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (active == value || destroyed) return;
  // Taken before the flag changes. Under an inactive parent it is false, and the object stays
  // inactive in the hierarchy whatever the new value.
  bool was = activeInHierarchy();
  active = value;
  if (world) world->OnHierarchyActivityMaybeChanged(*this, was);
}

int GameObject::RegisteredOrder(const void* typeKey) {
  const ComponentType* type = ComponentRegistry::FindByKey(typeKey);
  return type ? type->executionOrder : 0;
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const void* typeKey, int executionOrder) {
  if (destroyed) {
    Debug::LogError("A component cannot be added to '" + name + "': the object is destroyed");
    return nullptr;
  }
  Component* raw = c.get();
  raw->gameObject = this;
  raw->transform = transformComponent;
  raw->typeKey = typeKey;
  raw->executionOrder = executionOrder;
  raw->name = name;
  components.push_back(std::move(c));
  // Comes last because Awake and OnEnable may run inside this call and need the links, the name
  // and the list entry in place.
  if (world) world->OnComponentAttached(*raw);
  return raw;
}

Component* GameObject::AddComponentByName(std::string_view typeName) {
  const ComponentType* type = ComponentRegistry::Find(typeName);
  if (!type || !type->isComponent) {
    Debug::LogError("Unknown component type '" + std::string(typeName) + "' on '" + name + "'");
    return nullptr;
  }
  return AddComponent(*type);
}

Component* GameObject::AddComponent(const ComponentType& type) {
  if (!type.isComponent) {
    Debug::LogError("'" + type.name + "' is a data asset type, not a component; not added to '" + name + "'");
    return nullptr;
  }
  // RegisterComponent<T> requires T to be a Component.
  return Attach(std::unique_ptr<Component>(static_cast<Component*>(type.create().release())), type.typeKey,
                type.executionOrder);
}

size_t GameObject::ChildCount() const { return transformComponent->Children().size(); }
// index must be below ChildCount().
GameObject* GameObject::ChildAt(size_t index) const { return transformComponent->Children()[index]->gameObject; }
GameObject* GameObject::ParentObject() const {
  Transform* p = transformComponent->parent();
  return p ? p->gameObject : nullptr;
}

}  // namespace engine
