/*
 * Calls share one switch and one event list kept in Runtime::State, so turning collection off
 * drops later events but keeps those already recorded.
 */
#include "engine/Sdk/MobileAnalyticsSdk.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Runtime.h"

namespace engine::sdk {
namespace {
struct AnalyticsSdkState {
  bool collection = true;
  std::vector<MobileAnalyticsSdk::LoggedEvent> events;
};
AnalyticsSdkState& S() { return Runtime::State<AnalyticsSdkState>(); }
}  // namespace

void MobileAnalyticsSdk::SetCollectionEnabled(bool enabled) { S().collection = enabled; }
bool MobileAnalyticsSdk::CollectionEnabled() { return S().collection; }

void MobileAnalyticsSdk::LogEvent(const std::string& name, std::map<std::string, std::string> parameters) {
  // An event dropped here is not queued: turning collection back on does not bring it back.
  if (!S().collection) return;
  if (Application::isDevelopmentBuild()) Debug::Log("[Analytics SDK] event " + name + " (recorded, not sent)");
  S().events.push_back({name, std::move(parameters)});
}

// The reference is to the live list: a later LogEvent may reallocate it and ClearEvents empties
// it.
const std::vector<MobileAnalyticsSdk::LoggedEvent>& MobileAnalyticsSdk::Events() { return S().events; }
void MobileAnalyticsSdk::ClearEvents() { S().events.clear(); }

}  // namespace engine::sdk
