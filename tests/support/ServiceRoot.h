#pragma once
// The manager root of a test: the settings asset "QBConfigData" and the root template "QBManager" written
// into a temporary resources root, then created the way the game does it, by the bootstrap hook.
#include <string>

#include <nlohmann/json.hpp>

#include "fennick/QBBootstrapper.h"
#include "fennick/QBManager.h"
#include "support/TestKit.h"

namespace testkit {

// Settings that differ from a fresh asset, so that a store build visibly clears them.
inline nlohmann::json TestConfigFields() {
  return {{"activeLogs", 3}, {"ABDebugLog", true}, {"MmpTenjin", true}};
}

inline nlohmann::json Component(const std::string& type, nlohmann::json fields = nlohmann::json::object()) {
  return {{"type", type}, {"fields", std::move(fields)}};
}

// The root with every manager built so far.
inline nlohmann::json TestRootTemplate() {
  return {{"root",
           {{"name", "QBManager"},
            {"components", nlohmann::json::array({Component("QBManager", {{"qbConfig", "QBConfigData"}}),
                                                   Component("QBDataManager"), Component("AnalyticsManager"),
                                                   Component("PushNotificationManager"), Component("MmpManager"),
                                                   Component("AdsManager")})}}}};
}

inline void WriteServiceRoot(const TempResources& resources, const nlohmann::json& root = TestRootTemplate(),
                             const nlohmann::json& configFields = TestConfigFields()) {
  resources.Write("QBConfigData.asset.json", nlohmann::json{{"type", "QBConfig"}, {"fields", configFields}}.dump());
  resources.Write("QBManager.template.json", root.dump());
}

// Runs the bootstrap hook; the live root (nullptr when none could be made).
inline fennick::QBManager* BootRoot() {
  fennick::QBBootstrapper::ExecuteQBManager();
  return fennick::QBManager::instance.Get();
}

}  // namespace testkit
