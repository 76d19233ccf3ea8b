#pragma once
// Simulated mobile analytics SDK: named events with parameters and a collection switch. It sends nothing
// anywhere; every event is recorded (for tests and the debug window) and logged in developer builds. Its
// switch and record belong to the current Runtime.
#include <map>
#include <string>
#include <vector>

namespace engine::sdk {

class MobileAnalyticsSdk {
 public:
  struct LoggedEvent {
    std::string name;
    std::map<std::string, std::string> parameters;
  };

  static void SetCollectionEnabled(bool enabled);
  static bool CollectionEnabled();
  static void LogEvent(const std::string& name, std::map<std::string, std::string> parameters = {});
  static const std::vector<LoggedEvent>& Events();
  static void ClearEvents();
};

}  // namespace engine::sdk
