/*
 * Registers the ad manager with the root on creation and remembers, in unscaled time, when the
 * interstitial countdown last restarted.
 */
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

}  // namespace fennick
