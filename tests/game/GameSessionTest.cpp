// Sessions one after the other in one process: each starts from nothing the one before left, the settings
// asset included. A unit test: between sessions it leaves state through the statics by hand (a URL, a haptic
// request, an analytics event, unread input, a quit request) instead of playing for it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Haptics.h"
#include "engine/Input/Input.h"
#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "engine/Sdk/MobileAnalyticsSdk.h"
#include "fennick/QBConfig.h"
#include "fennick/QBManager.h"
#include "game/GameSession.h"
#include "game/Utils/QBBehaviour.h"
#include "support/TestKit.h"

namespace {

using game::QBBehaviour;

// What a session sees right after Start.
struct StartState {
  bool vibration = false, soundMusic = false, soundEffect = false, abDebugLog = false;
  int activeLogs = -1;
  std::vector<std::string> startLog;
  size_t hapticRequests = 0, sdkEvents = 0, openedUrls = 0, inputEvents = 0, rootObjects = 0;
  bool quitRequested = false;
  std::string deviceId;
  bool operator==(const StartState&) const = default;
};

std::ostream& operator<<(std::ostream& os, const StartState& s) {
  os << "{vibration " << s.vibration << ", music " << s.soundMusic << ", effects " << s.soundEffect << ", ABDebugLog "
     << s.abDebugLog << ", activeLogs " << s.activeLogs << ", haptics " << s.hapticRequests << ", sdk " << s.sdkEvents
     << ", urls " << s.openedUrls << ", input " << s.inputEvents << ", roots " << s.rootObjects << ", quit "
     << s.quitRequested << ", device " << s.deviceId << ", log:";
  for (const std::string& line : s.startLog) os << " [" << line << "]";
  return os << "}";
}

StartState StartSession(game::GameSession& session) {
  engine::LogCapture log;
  EXPECT_TRUE(session.Start());
  StartState s;
  for (const engine::LogEntry& e : log.Entries()) s.startLog.push_back(e.message);
  const fennick::QBManager* root = QBBehaviour::QBMANAGER.Get();
  if (!root || !root->qbConfig) {
    ADD_FAILURE() << "no manager root with its settings";
    return s;
  }
  const fennick::QBConfig& c = *root->qbConfig;
  s.vibration = c.Vibration;
  s.soundMusic = c.SoundMusic;
  s.soundEffect = c.SoundEffect;
  s.abDebugLog = c.ABDebugLog;
  s.activeLogs = c.activeLogs;
  s.hapticRequests = engine::Haptics::Requests().size();
  s.sdkEvents = engine::sdk::MobileAnalyticsSdk::Events().size();
  s.openedUrls = engine::Application::OpenedUrls().size();
  s.quitRequested = engine::Application::QuitRequested();
  s.deviceId = engine::Application::deviceUniqueIdentifier();
  s.rootObjects = session.World().RootObjects().size();
  engine::Input::BeginFrame();
  s.inputEvents = engine::Input::Events().size();
  return s;
}

// Plays a few frames, then leaves behind what a run may leave in the process-wide state.
void PlayAndLeaveTraces(game::GameSession& session) {
  session.RunFrames(30);
  engine::Application::OpenURL("https://example.invalid/rate");
  engine::Haptics::PlayPreset(engine::HapticPreset::Success);
  engine::sdk::MobileAnalyticsSdk::LogEvent("left_behind");
  engine::Input::QueueEvent(engine::render::InputEvent{});
  engine::Application::Quit();
  if (fennick::QBManager* root = QBBehaviour::QBMANAGER.Get()) root->qbConfig->SoundEffect = false;
}

nlohmann::json ShippedSettings() {
  std::ifstream in(engine::Resources::Root() / "QBConfigData.asset.json");
  return nlohmann::json::parse(in)["fields"];
}

TEST(GameSessions, ASecondSessionStartsLikeTheFirst) {
  testkit::BuildFlags flags{false, 0};
  std::vector<StartState> starts;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    game::SessionOptions options;
    options.seed = 4;
    game::GameSession session(options);
    starts.push_back(StartSession(session));
    PlayAndLeaveTraces(session);
    session.Quit();
    EXPECT_EQ(QBBehaviour::GAME.Get(), nullptr) << "the registries went with the run";
    EXPECT_EQ(fennick::QBManager::instance.Get(), nullptr);
  }
  EXPECT_EQ(starts[0], starts[1]);
  EXPECT_EQ(starts[0].hapticRequests + starts[0].sdkEvents + starts[0].openedUrls + starts[0].inputEvents, 0u);
  EXPECT_FALSE(starts[0].quitRequested);
}

TEST(GameSessions, EachSessionReadsTheSettingsAssetAsShipped) {
  const nlohmann::json shipped = ShippedSettings();
  // A store build clears the debug switches in memory and the first frame turns vibration off; a developer
  // build that follows keeps the asset's values.
  struct Case {
    const char* what;
    bool developer;
    bool abDebugLog;
  };
  const Case runs[] = {{"store build", false, false}, {"developer build", true, shipped["ABDebugLog"].get<bool>()}};
  for (const Case& c : runs) {
    SCOPED_TRACE(c.what);
    testkit::BuildFlags flags{c.developer, 0};
    game::SessionOptions options;
    options.seed = 4;
    options.developerBuild = c.developer;
    game::GameSession session(options);
    const StartState s = StartSession(session);
    EXPECT_EQ(s.vibration, shipped["Vibration"].get<bool>());
    EXPECT_EQ(s.soundMusic, shipped["SoundMusic"].get<bool>());
    EXPECT_EQ(s.soundEffect, shipped["SoundEffect"].get<bool>());
    EXPECT_EQ(s.abDebugLog, c.abDebugLog);
    PlayAndLeaveTraces(session);
    EXPECT_FALSE(QBBehaviour::QBMANAGER->qbConfig->Vibration) << "the run's own override, in memory only";
    session.Quit();
  }
}

}  // namespace
