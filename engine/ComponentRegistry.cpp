/*
 * Keeps one process-wide table of types, found by class name or by type key.
 */
#include "engine/ComponentRegistry.h"

#include <map>
#include <unordered_map>

#include "engine/Debug.h"

namespace engine {
namespace {
struct Registry {
  // Owns the types; std::less<> lets Find look up a string_view without building a string.
  std::map<std::string, ComponentType, std::less<>> byName;
  std::unordered_map<const void*, const ComponentType*> byKey;
};
Registry& Reg() {
  // Built on the first call, so registrations from static initialisers work in whatever order the
  // source files are initialised.
  static Registry r;
  return r;
}
}  // namespace

void ComponentRegistry::Add(ComponentType type) {
  Registry& r = Reg();
  if (r.byName.count(type.name)) {
    Debug::LogError("Component type '" + type.name + "' registered twice; keeping the first");
    return;
  }
  const void* key = type.typeKey;
  auto [it, ok] = r.byName.emplace(type.name, std::move(type));
  // Map nodes do not move, so this pointer stays valid as more types are added.
  r.byKey[key] = &it->second;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  Registry& r = Reg();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::FindByKey(const void* typeKey) {
  Registry& r = Reg();
  auto it = r.byKey.find(typeKey);
  return it == r.byKey.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
  std::vector<const ComponentType*> out;
  for (auto& [name, t] : Reg().byName) out.push_back(&t);
  return out;
}

}  // namespace engine
