/*
 * Appends a record for each started game and completes the latest one when the game ends, while
 * custom event amounts add up by name.
 */
#include "fennick/AnalyticsManager.h"

#include "engine/ComponentRegistry.h"
#include "fennick/QBManager.h"

namespace fennick {

static const bool registered = engine::RegisterComponent<AnalyticsManager>("AnalyticsManager", -15);

void AnalyticsManager::Awake() {
  if (QBManager* root = qbManager()) root->Register(this);
}

void AnalyticsManager::OnGameStarted(int level) { games.push_back({level, false, false, "{}"}); }

void AnalyticsManager::OnGameFinished(bool levelComplete, const std::string& json) {
  // A finish without a start, or a second finish of the same game, changes nothing.
  if (games.empty() || games.back().finished) return;
  games.back().finished = true;
  games.back().levelComplete = levelComplete;
  games.back().json = json;
}

// A new key starts at 0, so amounts 2 and 3 give 5.
void AnalyticsManager::AddCustomEvent(const std::string& key, int amount) { customEvents[key] += amount; }

}  // namespace fennick
