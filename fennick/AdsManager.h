#pragma once
// Ad manager: interstitial pacing state the game touches, and the two full-screen requests. Until the
// ad-mediation layer exists every request is refused, as a request with no ad ready is: the interstitial's
// completion and the rewarded callback (with false) run at once, inside the call.
#include <functional>

#include "fennick/Abstracts/BaseManager.h"

namespace fennick {

class AdsManager : public BaseManager {
 public:
  // Seconds; -1 means no override (the configured interval applies).
  float delayInterstitialOverride = -1;

  // Restarts the interstitial countdown.
  void ResetInterstitialDelay();
  double LastInterstitialResetTime() const { return lastReset; }

  // Whether an interstitial may show now (always false without an ad-mediation layer).
  bool IsInterstitialAdReady(bool ignoreDelay) const;
  // Shows an interstitial when ready; true when one was started. callback runs once the ad has closed, or
  // at once when the request is refused. A refused request arms the interstitial gate. delay: seconds
  // before the ad shows (the game passes -1); ignoreDelay bypasses the countdown only.
  virtual bool ShowInterstitial(std::function<void()> callback, float delay, bool ignoreDelay);
  // Shows a rewarded ad when one is loaded; true when one was started. callback gets true only when the
  // reward was earned, and false at once when no ad is ready.
  virtual bool ShowRewarded(std::function<void(bool)> callback);
  bool IsRewardedAdReady() const { return false; }

 protected:
  void Awake() override;

 private:
  double lastReset = 0;
  bool _canDisplayInterstitial = false;  // set by the first refused interstitial request, never cleared
};

}  // namespace fennick
