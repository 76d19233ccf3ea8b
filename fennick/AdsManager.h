#pragma once
// Ad manager: interstitial pacing state the game touches. Showing ads comes with the ad-mediation layer.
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

 protected:
  void Awake() override;

 private:
  double lastReset = 0;
};

}  // namespace fennick
