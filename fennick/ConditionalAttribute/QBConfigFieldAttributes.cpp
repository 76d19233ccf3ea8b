/*
 * During static initialisation, binds show conditions and read-only locks to fields by the text of
 * the type and field names. QbFieldInspector later reads these bindings and judges each condition
 * against the holder's current values.
 */
#include "fennick/ConditionalAttribute/QBConfigFieldAttributes.h"

#include <memory>

#include "engine/FieldAttribute.h"
#include "fennick/ConditionalAttribute/QbBoolShowAttribute.h"
#include "fennick/ConditionalAttribute/QbReadOnlyAttribute.h"

namespace fennick {

// Exists for the side effect of its initialiser; nothing reads the value.
static const bool attached = QBConfigFieldAttributes::Attach();

bool QBConfigFieldAttributes::Attach() {
  // The two-argument constructor leaves IsReadOnly false, so a failed condition hides the field
  // instead of locking it: with Vibration false, VibrationDebugLog disappears.
  auto showWhen = [](const char* field, const char* source) {
    engine::FieldAttribute::Attach("QBConfig", field, std::make_shared<QbBoolShowAttribute>(source, true));
  };
  showWhen("VibrationDebugLog", "Vibration");
  showWhen("UseBannersInEditor", "UseBanners");
  showWhen("TransparentBannerBackground", "UseBanners");
  showWhen("displayBannerOnStart", "UseBanners");
  showWhen("firstInterstitialDelay", "useCustomFirstInterDelay");
  showWhen("newSettingsWindowTemplate", "overrideSettingsWindow");
  // optionBadge is looked up in the Notification record itself, not in the QBConfig that holds it.
  engine::FieldAttribute::Attach("Notification", "numberBadge",
                                 std::make_shared<QbBoolShowAttribute>("optionBadge", true));
  // Identifiers filled by the editor's import of the publisher's service description.
  for (const char* field :
       {"gameQbId", "FbAppId", "AndroidInterstitial", "AndroidRewarded", "AndroidBanner", "Name", "FbClientToken",
        "appleId", "AdMobAndroidAppId", "AdMobIosAppId", "IosInterstitial", "IosRewarded", "IosBanner"})
    engine::FieldAttribute::Attach("QBConfig", field, std::make_shared<QbReadOnlyAttribute>());
  return true;
}

}  // namespace fennick
