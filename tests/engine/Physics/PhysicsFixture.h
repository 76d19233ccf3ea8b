#pragma once
// A world with helpers for the physics tests: objects with colliders and bodies, and stepping until the
// next physics step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/World.h"

namespace engine::testing {

// Writes "<object> enter|stay|exit <other object>" for every trigger callback it hears.
struct TriggerLog : Behaviour {
  std::vector<std::string>* log = nullptr;
  std::function<void(Collider*)> onEnter;  // runs after the entry is written
  void OnTriggerEnter(Collider* other) override {
    Write("enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(Collider* other) override { Write("stay", other); }
  void OnTriggerExit(Collider* other) override { Write("exit", other); }
  void Write(const char* what, Collider* other) {
    if (log) log->push_back(gameObject->name + " " + what + " " + other->gameObject->name);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { World::SetCurrent(&world); }

  PhysicsWorld& Sim() { return PhysicsWorld::Of(world); }

  GameObject* Object(const std::string& name, const Vector3& position, Transform* parent = nullptr) {
    GameObject* go = world.CreateGameObject(name, parent);
    go->transform()->SetPosition(position);
    return go;
  }
  template <class C>
  C* Add(GameObject* go, bool trigger = false) {
    C* c = go->AddComponent<C>();
    c->isTrigger = trigger;
    return c;
  }
  Rigidbody* Body(GameObject* go, bool kinematic) {
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = kinematic;
    return rb;
  }
  // A dynamic ball without gravity or drag, after one step.
  Rigidbody* FloatingBall(const std::string& name, const Vector3& position) {
    GameObject* go = Object(name, position);
    Add<SphereCollider>(go);
    Rigidbody* rb = Body(go, false);
    rb->useGravity = false;
    rb->angularDrag = 0;
    StepOnce();
    return rb;
  }
  TriggerLog* Listen(GameObject* go) {
    TriggerLog* l = go->AddComponent<TriggerLog>();
    l->log = &log;
    return l;
  }

  // Runs 1/60 s frames until one more physics step has run (the default fixed step is 0.02 s).
  void StepOnce() {
    const int64_t before = Sim().StepCount();
    for (int i = 0; i < 10 && Sim().StepCount() == before; ++i) world.Step(1.0f / 60);
    ASSERT_EQ(Sim().StepCount(), before + 1);
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) world.Step(1.0f / 60);
  }
  // The log since the last call.
  std::vector<std::string> TakeLog() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }

  World world;
  std::vector<std::string> log;
};

}  // namespace engine::testing
