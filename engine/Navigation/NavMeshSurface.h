#pragma once
// Marks the root of a part of the world that agents walk on: its static solid colliders (NavMeshGeometry.h
// lists which) are baked into the world's navigation mesh, the walkable floors and the obstacles on them.
//
// Life cycle:
//   - The first time the surface is enabled it asks its NavigationSystem for a bake. The bake runs before
//     the next agent is placed or the next navigation update, whichever comes first, and reads the
//     sources as they stand then. Surfaces are created before the other components of their batch (an
//     early execution order), so agents of the same scene or template find the mesh baked.
//   - Its part of the mesh stays while the surface is disabled or its object hidden (arenas are shown and
//     hidden between fights); it goes when the surface is destroyed.
//   - The mesh is never rebuilt under agents standing on it: a bake asked while agents are on the mesh
//     waits until none is (a scene load clears them).
// Put the surface on an object that is active when the scene loads: one that starts inactive asks for
// its bake only when first activated.
#include "engine/Component.h"

namespace engine {

class NavigationSystem;

class NavMeshSurface final : public Component {
 public:
  ~NavMeshSurface() override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class NavigationSystem;
  NavigationSystem* navigation = nullptr;  // the system that bakes it, from its first enable
};

}  // namespace engine
