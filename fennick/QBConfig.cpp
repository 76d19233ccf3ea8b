/*
 * Ties the settings asset to the engine: the type is registered under a name at start-up, Create
 * loads the asset by resource path, and the two VisitFields methods present the members to a
 * visitor by name. A new member stays invisible to the visitor until it gets a line there as well.
 */
#include "fennick/QBConfig.h"

#include "engine/Application.h"
#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/Resources.h"

namespace fennick {

// The variable exists for its initialiser, which registers the type.
static const bool registered = engine::RegisterDataAsset<QBConfig>("QBConfig");

const std::string QBConfig::VERSION = "2.17.0";

// The strings are the names a visitor sees and stand apart from the C++ members, so a member can
// be renamed without touching them.
void Notification::VisitFields(engine::FieldVisitor& v) {
  v.Field("key", key);
  v.Field("title", title);
  v.Field("message", message);
  v.Field("minutes", minutes);
  v.Field("repeats", repeats);
  v.Field("optionAlert", optionAlert);
  v.Field("optionSound", optionSound);
  v.Field("optionBadge", optionBadge);
  v.Field("numberBadge", numberBadge);
}

// Asked of the engine at each call; the asset holds no copy.
const std::string& QBConfig::deviceKey() const { return engine::Application::deviceUniqueIdentifier(); }

// No space is added after the prefix: "x" is logged as "[Fennick][CONFIG]x".
void QBConfig::LogWarning(const std::string& msg) const { engine::Debug::LogWarning("[Fennick][CONFIG]" + msg); }

QBConfig* QBConfig::Create() { return engine::Resources::Load<QBConfig>("QBConfigData"); }

void QBConfig::VisitFields(engine::FieldVisitor& v) {
  v.Field("gameQbId", gameQbId);
  v.Field("Vibration", Vibration);
  v.Field("VibrationDebugLog", VibrationDebugLog);
  v.Field("SoundEffect", SoundEffect);
  v.Field("SoundMusic", SoundMusic);
  v.Field("NotifAuthorizationAlert", NotifAuthorizationAlert);
  v.Field("NotifAuthorizationBadge", NotifAuthorizationBadge);
  v.Field("NotifAuthorizationSound", NotifAuthorizationSound);
  v.Field("NotificationsAuto", NotificationsAuto);
  v.Field("ABVersion", ABVersion);
  v.Field("ABForcedSample", ABForcedSample);
  v.Field("ABSamples", ABSamples);
  v.Field("ABDebugLog", ABDebugLog);
  v.Field("UseBanners", UseBanners);
  v.Field("UseBannersInEditor", UseBannersInEditor);
  v.Field("TransparentBannerBackground", TransparentBannerBackground);
  v.Field("displayBannerOnStart", displayBannerOnStart);
  v.Field("InterstitialInterval", InterstitialInterval);
  v.Field("rewardedResetDelay", rewardedResetDelay);
  v.Field("useCustomFirstInterDelay", useCustomFirstInterDelay);
  v.Field("firstInterstitialDelay", firstInterstitialDelay);
  v.Field("PauseGameDuringAd", PauseGameDuringAd);
  // Flags add up, so 5 means FNResourceLoad (1) plus ApplovinMax (4). QBManager::Awake clears this
  // and ABDebugLog outside test builds.
  v.Field("activeLogs", activeLogs);
  v.Field("overrideSettingsWindow", overrideSettingsWindow);
  v.Field("newSettingsWindowTemplate", newSettingsWindowTemplate);
  v.Field("FbAppId", FbAppId);
  v.Field("MmpTenjin", MmpTenjin);
  v.Field("AndroidInterstitial", AndroidInterstitial);
  v.Field("AndroidRewarded", AndroidRewarded);
  v.Field("AndroidBanner", AndroidBanner);
  v.Field("Name", Name);
  v.Field("FbClientToken", FbClientToken);
  v.Field("appleId", appleId);
  v.Field("AdMobAndroidAppId", AdMobAndroidAppId);
  v.Field("AdMobIosAppId", AdMobIosAppId);
  v.Field("IosInterstitial", IosInterstitial);
  v.Field("IosRewarded", IosRewarded);
  v.Field("IosBanner", IosBanner);
}

}  // namespace fennick
