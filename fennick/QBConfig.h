#pragma once
// The service package's settings asset ("QBConfigData"): feature switches, A/B set-up, ad pacing,
// log categories and identifiers. Values are data; the defaults below are those of a fresh asset.
#include <string>
#include <vector>

#include "engine/DataAsset.h"

namespace fennick {

class SettingsWindow;

// Log categories switched on in `activeLogs` (flags).
enum QBLogCategories : int {
  None = 0,
  FNResourceLoad = 1,
  FNRequests = 2,
  ApplovinMax = 4,
};

// One automatic local notification (nothing reads these at run time).
struct Notification {
  std::string key;
  std::string title;
  std::string message;
  int minutes = 0;
  bool repeats = false;
  bool optionAlert = true;
  bool optionSound = true;
  bool optionBadge = true;
  int numberBadge = 0;
  void VisitFields(engine::FieldVisitor& v);
};

class QBConfig : public engine::DataAsset {
 public:
  static const std::string VERSION;  // "2.17.0"

  std::string gameQbId;
  bool Vibration = false;
  bool VibrationDebugLog = false;
  bool SoundEffect = false;
  bool SoundMusic = false;
  bool NotifAuthorizationAlert = true;
  bool NotifAuthorizationBadge = true;
  bool NotifAuthorizationSound = true;
  std::vector<Notification> NotificationsAuto;
  unsigned ABVersion = 1;
  std::string ABForcedSample;
  std::vector<std::string> ABSamples;
  bool ABDebugLog = true;
  bool UseBanners = true;
  bool UseBannersInEditor = true;
  bool TransparentBannerBackground = false;
  bool displayBannerOnStart = true;
  float InterstitialInterval = 20;    // seconds between interstitials
  bool rewardedResetDelay = false;
  bool useCustomFirstInterDelay = false;
  float firstInterstitialDelay = 300; // seconds before the first interstitial, when switched on
  bool PauseGameDuringAd = true;
  int activeLogs = QBLogCategories::None;
  bool overrideSettingsWindow = false;
  std::string newSettingsWindowTemplate;  // resource path of the replacement window, when overridden
  std::string FbAppId;
  bool MmpTenjin = true;
  std::string AndroidInterstitial;
  std::string AndroidRewarded;
  std::string AndroidBanner;
  // Imported identifiers that nothing reads in this build.
  std::string Name;
  std::string FbClientToken;
  std::string appleId;
  std::string AdMobAndroidAppId;
  std::string AdMobIosAppId;
  std::string IosInterstitial;
  std::string IosRewarded;
  std::string IosBanner;

  // The device's unique identifier.
  const std::string& deviceKey() const;
  // Warning log "[Fennick][CONFIG]" + msg.
  void LogWarning(const std::string& msg) const;
  // Loads the asset "QBConfigData".
  static QBConfig* Create();

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace fennick
