/*
 * Runs one behaviour through its whole life in a world made current for the test, then compares
 * the recorded hook calls with the exact order expected.
 */
#include <gtest/gtest.h>

#include "engine/World.h"

namespace {

struct Probe : engine::Behaviour {
  std::vector<std::string>* log = nullptr;
  void Awake() override { log->push_back("Awake"); }
  void OnEnable() override { log->push_back("OnEnable"); }
  void Start() override { log->push_back("Start"); }
  void Update() override { log->push_back("Update"); }
  void OnDisable() override { log->push_back("OnDisable"); }
  void OnDestroy() override { log->push_back("OnDestroy"); }
};

TEST(WorldSmoke, LifeCycleOfOneBehaviour) {
  engine::World world;
  engine::World::SetCurrent(&world);
  std::vector<std::string> log;
  engine::GameObject* go = world.CreateGameObject("probe");
  go->SetActive(false);
  // Added while the object is inactive, so Awake waits and log is already set when the hooks write
  // through it.
  auto* p = go->AddComponent<Probe>();
  p->log = &log;
  go->SetActive(true);
  world.Step(1.0f / 60);
  // The destroyed object still gets the next step's Update, hence two before OnDisable.
  world.Destroy(go);
  world.Step(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "Update", "OnDisable", "OnDestroy"}));
  engine::World::SetCurrent(nullptr);
}

}  // namespace
