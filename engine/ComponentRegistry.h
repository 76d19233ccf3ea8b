#pragma once
// Component and data-asset types by class name: factory, execution-order number and field visitor (through
// the virtual VisitFields). Types register from a static initialiser in their source file:
//   static const bool registered = engine::RegisterComponent<QBManager>("QBManager", -20);
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Component;

struct ComponentType {
  std::string name;
  int executionOrder = 0;
  const void* typeKey = nullptr;
  std::function<std::unique_ptr<Object>()> create;
  bool isComponent = true;  // false for data assets
};

class ComponentRegistry {
 public:
  static void Add(ComponentType type);
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* FindByKey(const void* typeKey);
  static std::vector<const ComponentType*> All();
};

namespace detail {
template <class T>
const void* TypeKey();
}

template <class T>
bool RegisterComponent(std::string_view name, int executionOrder = 0) {
  static_assert(std::is_base_of_v<Component, T>, "data assets register with RegisterDataAsset");
  ComponentRegistry::Add(ComponentType{std::string(name), executionOrder, detail::TypeKey<T>(),
                                       [] { return std::unique_ptr<Object>(std::make_unique<T>()); }, true});
  return true;
}

template <class T>
bool RegisterDataAsset(std::string_view name) {
  ComponentRegistry::Add(ComponentType{std::string(name), 0, detail::TypeKey<T>(),
                                       [] { return std::unique_ptr<Object>(std::make_unique<T>()); }, false});
  return true;
}

}  // namespace engine

#include "engine/GameObject.h"
