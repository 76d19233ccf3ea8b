#pragma once
// The manager root: exists once per run, created from the template "QBManager" before the first scene,
// and survives scene changes. Holds the settings asset and one slot per service manager (each manager
// writes its own slot at creation); reports level starts and ends; counts launches.
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/Event.h"
#include "fennick/Abstracts/BaseManager.h"

namespace fennick {

class QBConfig;
class ABTestingManager;
class AdsManager;
class AnalyticsManager;
class FBManager;
class I18nManager;
class MmpManager;
class PushNotificationManager;
class RequestManager;
class SettingManager;
class SoundManager;
class VibrationManager;
class QBDataManager;

class QBManager : public BaseManager {
 public:
  static engine::RuntimeRef<QBManager> instance;  // the live root of the current run

  bool HasGameStarted() const { return hasGameStarted; }
  int currentLevel() const { return _currentLevel; }

  QBConfig* qbConfig = nullptr;

  // Manager slots (nullptr until the manager registers, or when the root template lacks it).
  ABTestingManager* abTestingManager() const { return _abTestingManager.Get(); }
  AdsManager* adsManager() const { return _adsManager.Get(); }
  AnalyticsManager* analyticsManager() const { return _analyticsManager.Get(); }
  FBManager* fbManager() const { return _fbManager.Get(); }
  I18nManager* i18nManager() const { return _i18nManager.Get(); }
  MmpManager* mmpManager() const { return _mmpManager.Get(); }
  PushNotificationManager* pushNotificationManager() const { return _pushNotificationManager.Get(); }
  RequestManager* requestManager() const { return _requestManager.Get(); }
  SettingManager* settingManager() const { return _settingManager.Get(); }
  SoundManager* soundManager() const { return _soundManager.Get(); }
  VibrationManager* vibrationManager() const { return _vibrationManager.Get(); }
  QBDataManager* dataManager() const { return _dataManager.Get(); }

  // Written by the managers themselves at creation.
  void Register(AdsManager* m);
  void Register(AnalyticsManager* m);
  void Register(I18nManager* m);
  void Register(MmpManager* m);
  void Register(PushNotificationManager* m);
  void Register(QBDataManager* m);
  void Register(VibrationManager* m);
  void Register(SoundManager* m);
  void Register(SettingManager* m);

  // Editor, developer build (`--dev`) or debug build.
  static bool IsTestBuild();

  int GetPlayerLaunchCount() const;
  bool IsFirstTimeAppLaunched() const;

  // Level start report; ignored while a level runs.
  void OnGameStarted(int level);
  // Level end report; ignored while no level runs.
  void OnGameFinished(bool levelComplete);
  // Level end report with a data object serialised to JSON (nlohmann's to_json for T). Defined in
  // fennick/QBManagerJson.h, which a caller includes, so that this header does not carry the JSON library.
  template <class T>
  void OnGameFinished(bool levelComplete, const T& data);
  [[deprecated("Obsolete, please use OnGameFinished(bool levelComplete) or OnGameFinished<T>(bool levelComplete, T data) instead")]]
  void OnGameFinished(bool levelComplete, float score);

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroyNotQuitting() override;

 private:
  void Finish(bool levelComplete, const std::function<std::optional<std::string>()>& serialize);
  void On20thLaunchMmpsInit();

  bool hasGameStarted = false;
  int _currentLevel = 0;
  engine::Ref<ABTestingManager> _abTestingManager;
  engine::Ref<AdsManager> _adsManager;
  engine::Ref<AnalyticsManager> _analyticsManager;
  engine::Ref<FBManager> _fbManager;
  engine::Ref<I18nManager> _i18nManager;
  engine::Ref<MmpManager> _mmpManager;
  engine::Ref<PushNotificationManager> _pushNotificationManager;
  engine::Ref<RequestManager> _requestManager;
  engine::Ref<SettingManager> _settingManager;
  engine::Ref<SoundManager> _soundManager;
  engine::Ref<VibrationManager> _vibrationManager;
  engine::Ref<QBDataManager> _dataManager;
  engine::ScopedConnection launch20Link;
  mutable std::set<std::string> reportedSlots;  // empty slots already logged by this root
};

}  // namespace fennick
