#pragma once
// A test attribution back-end that records what reaches it, and a root template that carries it as the
// attribution manager's `tenjinManager` (on an inactive child, as the shipped back-end is).
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "fennick/Mmp/MmpBaseManager.h"
#include "support/ServiceRoot.h"

namespace testkit {

class RecordingMmp : public fennick::MmpBaseManager {
 public:
  void Init() override { ++inits; }
  void SendEvent(const std::string& eventName) override { sent.push_back(eventName); }

  int Count(const std::string& eventName) const {
    int n = 0;
    for (const std::string& e : sent) n += e == eventName;
    return n;
  }

  std::vector<std::string> sent;
  int inits = 0;
};

inline const bool recordingMmpRegistered = engine::RegisterComponent<RecordingMmp>("RecordingMmp", -10);

inline nlohmann::json RootWithRecordingMmp() {
  nlohmann::json root = TestRootTemplate();
  for (auto& c : root["root"]["components"])
    if (c["type"] == "MmpManager") c["fields"] = {{"tenjinManager", {{"ref", "tenjin"}}}};
  root["root"]["children"] = nlohmann::json::array(
      {{{"id", "tenjin"}, {"name", "TenjinManager"}, {"active", false}, {"components", {Component("RecordingMmp")}}}});
  return root;
}

// The back-end of the live root's attribution manager.
inline RecordingMmp* LiveRecordingMmp() {
  fennick::QBManager* root = fennick::QBManager::instance.Get();
  if (!root || root->transform->Children().empty()) return nullptr;
  return root->transform->GetChild(0)->gameObject->GetComponent<RecordingMmp>();
}

}  // namespace testkit
