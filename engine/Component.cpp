/*
 * Implements the enabled state and the identity queries of components; a real change of the flag
 * is passed on to the World.
 */
#include "engine/Component.h"

#include "engine/ComponentRegistry.h"
#include "engine/World.h"

namespace engine {

void Component::SetEnabled(bool value) {
  if (!CanBeDisabled() || enabled == value) return;
  enabled = value;
  if (gameObject && gameObject->world) gameObject->world->OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  // A component that cannot be disabled passes whatever its flag says; one not yet awoken or
  // already destroyed fails.
  return awoken && !destroyed && (enabled || !CanBeDisabled()) && gameObject && gameObject->activeInHierarchy();
}

std::string_view Component::TypeName() const {
  const ComponentType* t = ComponentRegistry::FindByKey(typeKey);
  return t ? std::string_view(t->name) : std::string_view();
}

bool Component::CompareTag(std::string_view tag) const { return gameObject && gameObject->tag == tag; }

}  // namespace engine
