#pragma once
// A service root for tests: a current world, an in-memory key-value store, a settings asset and a root
// object carrying QBManager, QBDataManager and the managers a test adds, created as one batch.
// TempResources points the resource root at a fresh folder of the test's own files, restored afterwards.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/KeyValueStore.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "fennick/QBConfig.h"
#include "fennick/QBDataManager.h"
#include "fennick/QBManager.h"

namespace fennick::testing {

class TempResources {
 public:
  TempResources() : previous(engine::Resources::Root()) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::path(OVITRON_TEST_TMP) / "resources" /
          (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Resources::SetRoot(dir);
  }
  ~TempResources() { engine::Resources::SetRoot(previous); }
  TempResources(const TempResources&) = delete;
  TempResources& operator=(const TempResources&) = delete;

  // Writes a file at a path relative to the root (with its ending), creating folders.
  void Write(const std::string& relativeFile, const std::string& content) const {
    std::filesystem::path file = dir / relativeFile;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }

 private:
  std::filesystem::path previous;
  std::filesystem::path dir;
};

class ServiceRoot {
 public:
  ServiceRoot() {
    engine::World::SetCurrent(&world);
    store.OpenInMemory();
    engine::PlayerPrefs::SetStore(&store);
    object = world.CreateGameObject("QBManager");
    object->SetActive(false);
    root = object->AddComponent<QBManager>();
    root->qbConfig = &config;
    data = object->AddComponent<QBDataManager>();
  }
  ~ServiceRoot() {
    engine::PlayerPrefs::SetStore(nullptr);
    if (engine::World::CurrentOrNull() == &world) engine::World::SetCurrent(nullptr);
  }
  ServiceRoot(const ServiceRoot&) = delete;
  ServiceRoot& operator=(const ServiceRoot&) = delete;

  // Adds a manager before Start(); its fields can be set before its creation hook runs.
  template <class M>
  M* Add() {
    return object->AddComponent<M>();
  }
  // Runs the creation hooks of the root and its managers, by execution order.
  void Start() { object->SetActive(true); }
  void Step(float seconds) { world.Step(seconds); }

  QBConfig config;
  engine::KeyValueStore store;
  engine::World world;
  engine::GameObject* object = nullptr;
  QBManager* root = nullptr;
  QBDataManager* data = nullptr;
};

}  // namespace fennick::testing
