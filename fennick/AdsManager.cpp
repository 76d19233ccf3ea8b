#include "fennick/AdsManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "fennick/QBManager.h"

namespace fennick {

static const bool registered = engine::RegisterComponent<AdsManager>("AdsManager", -10);

void AdsManager::Awake() {
  if (QBManager* root = qbManager()) root->Register(this);
}

void AdsManager::ResetInterstitialDelay() { lastReset = engine::Time::unscaledTime(); }

bool AdsManager::IsInterstitialAdReady(bool) const {
  // The gate comes first; the format set-up and a loaded ad follow, and no ad-mediation layer loads one yet.
  return _canDisplayInterstitial && false;
}

bool AdsManager::ShowInterstitial(std::function<void()> callback, float, bool ignoreDelay) {
  if (IsInterstitialAdReady(ignoreDelay)) return true;
  _canDisplayInterstitial = true;
  if (callback) callback();
  return false;
}

bool AdsManager::ShowRewarded(std::function<void(bool)> callback) {
  if (IsRewardedAdReady()) return true;
  if (callback) callback(false);
  return false;
}

}  // namespace fennick
