/*
 * Keeps one manager root alive and serves as the meeting point where managers hand themselves in
 * through Register and are later fetched by slot. Awake settles which root lives, and Start counts
 * the launch. A game then runs from OnGameStarted to OnGameFinished, paired by hasGameStarted, and
 * both ends report to analytics and to the stored data. A slot may be empty: callers go through
 * Needed or test the pointer, and skip only the work that depends on it.
 */
#include "fennick/QBManager.h"

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/World.h"
#include "fennick/AdsManager.h"
#include "fennick/AnalyticsManager.h"
#include "fennick/I18n/I18nManager.h"
#include "fennick/PushNotificationManager.h"
#include "fennick/Mmp/MmpManager.h"
#include "fennick/QBConfig.h"
#include "fennick/QBDataManager.h"
#include "fennick/QBManagerJson.h"
#include "fennick/VibrationManager.h"
#include "fennick/Settings/SettingManager.h"
#include "fennick/Sound/SoundManager.h"

namespace fennick {

static const bool registered = engine::RegisterComponent<QBManager>("QBManager", -20);

engine::RuntimeRef<QBManager> QBManager::instance;

namespace {

// A slot that other code needs may be empty in a reduced root template: say so once per root, then go on.
template <class M>
M* Needed(std::set<std::string>& reported, M* manager, const char* slot) {
  // insert yields true only for a name not yet in the set, which limits the log to one entry per
  // slot. A manager that is present never adds its slot.
  if (!manager && reported.insert(slot).second)
    engine::Debug::LogError(std::string("[Fennick] QBManager : no ") + slot +
                            " in the root template; its part of the report is skipped");
  return manager;
}

struct ScoreRecord {
  float score;
};
// nlohmann::json finds this function through the type's namespace; a score of 2.5 becomes
// {"score":2.5}.
void to_json(nlohmann::json& j, const ScoreRecord& r) { j = nlohmann::json{{"score", r.score}}; }

}  // namespace

void QBManager::Register(AdsManager* m) { _adsManager = m; }
void QBManager::Register(AnalyticsManager* m) { _analyticsManager = m; }
void QBManager::Register(I18nManager* m) { _i18nManager = m; }
void QBManager::Register(MmpManager* m) { _mmpManager = m; }
void QBManager::Register(PushNotificationManager* m) { _pushNotificationManager = m; }
void QBManager::Register(QBDataManager* m) { _dataManager = m; }
void QBManager::Register(VibrationManager* m) { _vibrationManager = m; }
void QBManager::Register(SoundManager* m) { _soundManager = m; }
void QBManager::Register(SettingManager* m) { _settingManager = m; }

bool QBManager::IsTestBuild() {
  return engine::Application::isEditor() || engine::Application::isDevelopmentBuild() ||
         engine::Application::isDebugBuild();
}

void QBManager::VisitFields(engine::FieldVisitor& v) { v.Field("qbConfig", qbConfig); }

void QBManager::Awake() {
  // Must come before instance is assigned, or the newcomer would replace the living root.
  if (QBManager* live = instance.Get(); live && live != this) {
    // A second root: gone before any of its managers registers.
    gameObject->world->DestroyImmediate(gameObject);
    return;
  }
  instance = this;
  SetQbManager(this);
  transform->root()->gameObject->persistent = true;
  // Changes the loaded settings object itself, so code that reads qbConfig afterwards finds these
  // logs off. Test builds keep the values of the asset.
  if (!IsTestBuild() && qbConfig) {
    qbConfig->activeLogs = QBLogCategories::None;
    qbConfig->ABDebugLog = false;
  }
  engine::Debug::Log("[Fennick] QBManager : Initialize !");
}

void QBManager::OnDestroyNotQuitting() {
  // A second root destroyed in Awake must not clear the reference to the living one.
  if (instance.Get() == this) instance.Reset();
}

void QBManager::Start() {
  QBDataManager* data = Needed(reportedSlots, dataManager(), "dataManager");
  if (!data) return;
  int launches = data->GetPlayerLaunchCount() + 1;
  data->SetPlayerLaunchCount(launches);
  // The stored count normally equals 20 on a single launch, so launches 19 and 21 connect nothing.
  // The event waits for OnMmpsInit because MmpManager loses what is sent before its start.
  if (launches == 20) {
    if (MmpManager* mmp = Needed(reportedSlots, mmpManager(), "mmpManager"))
      launch20Link = mmp->OnMmpsInit.Connect([this] { On20thLaunchMmpsInit(); });
  }
}

void QBManager::On20thLaunchMmpsInit() {
  if (MmpManager* mmp = mmpManager()) mmp->SendEvent("20_game_launch");
}

int QBManager::GetPlayerLaunchCount() const {
  QBDataManager* data = Needed(reportedSlots, dataManager(), "dataManager");
  return data ? data->GetPlayerLaunchCount() : 0;
}

// Holds only after Start has counted the launch: on a new installation the count is still 0 before
// that. Without a data manager the count is 0 and the answer false.
bool QBManager::IsFirstTimeAppLaunched() const { return GetPlayerLaunchCount() == 1; }

void QBManager::OnGameStarted(int level) {
  // A second start without a finish is ignored: after starts of level 4 and then 5, one game is
  // counted and the current level stays 4.
  if (hasGameStarted) return;
  hasGameStarted = true;
  if (AnalyticsManager* analytics = Needed(reportedSlots, analyticsManager(), "analyticsManager")) analytics->OnGameStarted(level);
  if (QBDataManager* data = Needed(reportedSlots, dataManager(), "dataManager"))
    data->SetPlayerGameCount(data->GetPlayerGameCount() + 1);
  _currentLevel = level;
}

void QBManager::OnGameFinished(bool levelComplete) { Finish(levelComplete, nullptr); }

void QBManager::OnGameFinished(bool levelComplete, float score) { OnGameFinished(levelComplete, ScoreRecord{score}); }

void QBManager::Finish(bool levelComplete, const std::function<std::optional<std::string>()>& serialize) {
  // A finish without a start reports nothing, so a repeated finish counts once.
  if (!hasGameStarted) return;
  std::string json = "{}";
  // A failed serialisation costs only the extra data: the error is logged and the game is still
  // reported, with "{}".
  if (serialize) {
    if (std::optional<std::string> text = serialize())
      json = *text;
    else
      engine::Debug::LogError("Could not generate Json from the data given at the end of level " +
                              std::to_string(_currentLevel));
  }
  hasGameStarted = false;
  if (AnalyticsManager* analytics = Needed(reportedSlots, analyticsManager(), "analyticsManager"))
    analytics->OnGameFinished(levelComplete, json);
  // The level comes from the matching OnGameStarted, since a finish does not name one.
  if (QBDataManager* data = Needed(reportedSlots, dataManager(), "dataManager")) data->IncrementLevelPlayed(_currentLevel, levelComplete);
}

}  // namespace fennick
