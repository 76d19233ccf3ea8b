#include "engine/Navigation/NavMeshSurface.h"

#include "engine/ComponentRegistry.h"
#include "engine/Navigation/NavigationSystem.h"

namespace engine {

// Before every ordinary component of its batch, so agents created with it find the mesh.
static const bool registered = RegisterComponent<NavMeshSurface>("NavMeshSurface", -10000);

NavMeshSurface::~NavMeshSurface() {
  if (navigation) navigation->RemoveSurface(*this);
}

void NavMeshSurface::OnEnable() {
  if (navigation) return;
  navigation = &NavigationSystem::Of(*gameObject->world);
  navigation->AddSurface(*this);
}

void NavMeshSurface::OnDestroy() {
  if (!navigation) return;
  navigation->RemoveSurface(*this);
  navigation = nullptr;
}

}  // namespace engine
