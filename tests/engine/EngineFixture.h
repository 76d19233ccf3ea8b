#pragma once
// Shared fixture of the engine tests: a current World driven with a fixed delta, a log capture, and a
// temporary resources folder that tests fill with small files. Probe records its hooks into the fixture's
// call list as "<object name>.<Hook>".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "engine/TemplateAsset.h"
#include "engine/World.h"

namespace enginetest {

inline std::vector<std::string>* gCalls = nullptr;

inline void Record(const std::string& entry) {
  if (gCalls) gCalls->push_back(entry);
}

enum class Hook { Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy, Pause, Quit };

inline const char* HookName(Hook h) {
  static const char* names[] = {"Awake",      "OnEnable",  "Start",     "FixedUpdate", "Update",
                                "LateUpdate", "OnDisable", "OnDestroy", "Pause",       "Quit"};
  return names[static_cast<int>(h)];
}

// Records every hook; `react` runs after the entry is recorded, so a test can act inside a dispatch.
struct Probe : engine::Behaviour {
  std::function<void(Probe&, Hook)> react;
  int value = 0;  // a field for tests to set between Instantiate and Start

  void Note(Hook h) {
    Record((gameObject ? gameObject->name : name) + "." + HookName(h));
    if (react) react(*this, h);
  }
  void Awake() override { Note(Hook::Awake); }
  void OnEnable() override { Note(Hook::OnEnable); }
  void Start() override { Note(Hook::Start); }
  void FixedUpdate() override { Note(Hook::FixedUpdate); }
  void Update() override { Note(Hook::Update); }
  void LateUpdate() override { Note(Hook::LateUpdate); }
  void OnDisable() override { Note(Hook::OnDisable); }
  void OnDestroy() override { Note(Hook::OnDestroy); }
  void OnApplicationPause(bool) override { Note(Hook::Pause); }
  void OnApplicationQuit() override { Note(Hook::Quit); }
};

inline const bool probeRegistered = engine::RegisterComponent<Probe>("TestProbe");

class EngineTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;  // equal to the default fixed step: one fixed step per frame

  EngineTest() : previousRoot(engine::Resources::Root()) {
    engine::World::SetCurrent(&world);
    gCalls = &calls;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    tempDir = std::filesystem::path(OVITRON_TEST_TMP) / "engine" /
           (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(tempDir);
    std::filesystem::create_directories(tempDir / "Resources");
    engine::Resources::SetRoot(tempDir / "Resources");
  }
  ~EngineTest() override {
    gCalls = nullptr;
    engine::Resources::SetRoot(previousRoot);
    engine::World::SetCurrent(nullptr);
  }

  // Writes a file under the resources folder (folders made as needed).
  void WriteResource(const std::string& relativeFile, std::string_view text) {
    std::filesystem::path file = tempDir / "Resources" / relativeFile;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) world.Step(kDt);
  }

  // An inactive object, so hooks of components added to it wait for SetActive(true).
  engine::GameObject* Inactive(std::string_view name, engine::Transform* parent = nullptr) {
    engine::GameObject* go = world.CreateGameObject(name, parent);
    go->SetActive(false);
    return go;
  }

  // Writes "<path>.template.json" and loads it.
  const engine::TemplateAsset* WriteTemplate(const std::string& path, std::string_view json) {
    WriteResource(path + ".template.json", json);
    return engine::TemplateAsset::Load(path);
  }

  // Calls recorded so far, then forgets them.
  std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }
  // The same without the hooks named in skipped ("FixedUpdate", "LateUpdate" ...).
  std::vector<std::string> TakeCallsExcept(std::vector<std::string_view> skipped) {
    std::vector<std::string> out;
    for (std::string& c : TakeCalls()) {
      bool skip = false;
      for (std::string_view s : skipped) skip = skip || c.ends_with(std::string(".") + std::string(s));
      if (!skip) out.push_back(std::move(c));
    }
    return out;
  }

  engine::LogCapture log;
  engine::World world;
  std::vector<std::string> calls;
  std::filesystem::path tempDir;
  std::filesystem::path previousRoot;
};

}  // namespace enginetest
