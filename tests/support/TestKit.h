#pragma once
#include <algorithm>
#include <initializer_list>
// Small fixtures shared by the service and game tests: a temporary resources root, build flags restored
// after the test, and a world with an in-memory key-value store and captured logs.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/KeyValueStore.h"
#include "engine/LogCapture.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Sdk/MobileAnalyticsSdk.h"
#include "engine/World.h"

namespace testkit {

namespace fs = std::filesystem;

// A fresh folder made the resources root for the life of this object; the previous root (and an empty
// cache) come back afterwards. Files are written by resource path with their full ending.
class TempResources {
 public:
  TempResources() : previous(engine::Resources::Root()) {
    static int counter = 0;
    dir = fs::path(OVITRON_TEST_TMP) / ("res-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Resources::SetRoot(dir);
  }
  ~TempResources() {
    engine::Resources::SetRoot(previous);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  TempResources(const TempResources&) = delete;
  TempResources& operator=(const TempResources&) = delete;

  void Write(const std::string& file, const std::string& text) const {
    fs::path p = dir / file;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // Copies a file of the shipped resources (the root that was current before this one).
  void CopyShipped(const std::string& file) const {
    fs::path p = dir / file;
    fs::create_directories(p.parent_path());
    fs::copy_file(previous / file, p, fs::copy_options::overwrite_existing);
  }
  // Links every top-level entry of the shipped resources into this root, except the names given.
  void LinkShippedExcept(std::initializer_list<std::string> except) const {
    for (const auto& e : fs::directory_iterator(previous)) {
      std::string name = e.path().filename().string();
      if (std::find(except.begin(), except.end(), name) != except.end() || fs::exists(dir / name)) continue;
      fs::create_symlink(e.path(), dir / name);
    }
  }
  std::string ReadShipped(const std::string& file) const {
    std::ifstream in(previous / file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  const fs::path& Dir() const { return dir; }

 private:
  fs::path previous;
  fs::path dir;
};

// Store build (no developer flag, debug flag off) unless a test says otherwise; restored afterwards.
class BuildFlags {
 public:
  explicit BuildFlags(bool developer = false, int debugOverride = 0) { Set(developer, debugOverride); }
  ~BuildFlags() { Set(false, -1); }
  BuildFlags(const BuildFlags&) = delete;
  BuildFlags& operator=(const BuildFlags&) = delete;
  static void Set(bool developer, int debugOverride) {
    engine::Application::SetDevelopmentBuild(developer);
    engine::Application::SetDebugBuildOverride(debugOverride);
  }
};

// A current world over an in-memory store, with every log line captured and the analytics SDK's record
// emptied. Members go in reverse order: the world before the resources it points into.
class TestWorld {
 public:
  TestWorld() : previousWorld(engine::World::CurrentOrNull()), previousStore(&engine::PlayerPrefs::Store()) {
    store.OpenInMemory();
    engine::PlayerPrefs::SetStore(&store);
    engine::sdk::MobileAnalyticsSdk::ClearEvents();
    world = std::make_unique<engine::World>();
    engine::World::SetCurrent(world.get());
  }
  ~TestWorld() {
    world.reset();
    engine::World::SetCurrent(previousWorld);
    engine::PlayerPrefs::SetStore(previousStore);
  }
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(1.0f / 60.0f);
  }
  // How many analytics-SDK events of this name were logged.
  static int SdkEvents(const std::string& name) {
    int n = 0;
    for (const auto& e : engine::sdk::MobileAnalyticsSdk::Events())
      if (e.name == name) ++n;
    return n;
  }

  engine::LogCapture logs;
  BuildFlags flags;
  TempResources resources;
  engine::KeyValueStore store;
  std::unique_ptr<engine::World> world;

 private:
  engine::World* previousWorld;
  engine::KeyValueStore* previousStore;
};

}  // namespace testkit
