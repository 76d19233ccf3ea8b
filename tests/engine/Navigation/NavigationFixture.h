#pragma once
// A small walkable world for the navigation tests: a floor surface with static boxes on it, agents on
// objects of their own, and frames of 1/50 s (one physics step each).
#include <gtest/gtest.h>

#include <string>

#include "engine/LogCapture.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Navigation/NavMeshModifier.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Navigation/NavigationSystem.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/World.h"

namespace engine::testing {

class NavigationTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  NavigationTest() {
    World::SetCurrent(&world);
    surface = world.CreateGameObject("Surface");
    surface->AddComponent<NavMeshSurface>();
  }
  ~NavigationTest() override { World::SetCurrent(nullptr); }

  NavigationSystem& Nav() { return NavigationSystem::Of(world); }

  // A static box collider: its top at y = top, spanning [x0, x1] x [z0, z1], under parent (the surface
  // by default).
  GameObject* Box(const std::string& name, float x0, float x1, float z0, float z1, float bottom, float top,
                  Transform* parent = nullptr) {
    GameObject* go = world.CreateGameObject(name, parent ? parent : surface->transform());
    go->transform()->SetPosition({(x0 + x1) / 2, (bottom + top) / 2, (z0 + z1) / 2});
    go->AddComponent<BoxCollider>()->size = {x1 - x0, top - bottom, z1 - z0};
    return go;
  }
  // A floor with its top at y = 0.
  GameObject* Floor(float x0, float x1, float z0, float z1, Transform* parent = nullptr) {
    return Box("Floor", x0, x1, z0, z1, -0.2f, 0, parent);
  }
  // A 2 m high wall standing on the floor.
  GameObject* Wall(float x0, float x1, float z0, float z1) { return Box("Wall", x0, x1, z0, z1, 0, 2); }

  NavMeshAgent* Agent(const std::string& name, const Vector3& position, float speed = 4) {
    GameObject* go = world.CreateGameObject(name);
    go->transform()->SetPosition(position);
    NavMeshAgent* a = go->AddComponent<NavMeshAgent>();
    a->speed = speed;
    a->acceleration = 40;
    a->radius = 0.3f;
    return a;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kDt);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
  // Frames until the agent has a path and stands still, at most seconds.
  void UntilStill(NavMeshAgent& a, float seconds = 20) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      world.Step(kDt);
      if (!a.pathPending() && glm::length(a.velocity()) < 0.01f && i > 5) return;
    }
  }
  static float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector3(a.x - b.x, 0, a.z - b.z)); }

  LogCapture log;
  World world;
  GameObject* surface = nullptr;
};

}  // namespace engine::testing
