#pragma once
// Analytics manager: collects the games of the current session and the game's custom events.
// Sessions are kept in memory here; posting them to the games API comes with the request manager.
#include <map>
#include <string>
#include <vector>

#include "fennick/Abstracts/BaseManager.h"

namespace fennick {

class AnalyticsManager : public BaseManager {
 public:
  struct GameRecord {
    int level = 0;
    bool finished = false;
    bool levelComplete = false;
    std::string json = "{}";
  };

  void OnGameStarted(int level);
  void OnGameFinished(bool levelComplete, const std::string& json);
  // Adds amount to the custom event named key of the current session.
  void AddCustomEvent(const std::string& key, int amount);

  const std::vector<GameRecord>& Games() const { return games; }
  const std::map<std::string, int>& CustomEvents() const { return customEvents; }

 protected:
  void Awake() override;

 private:
  std::vector<GameRecord> games;
  std::map<std::string, int> customEvents;
};

}  // namespace fennick
