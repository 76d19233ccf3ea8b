/*
 * Passes start-up, events and consent on to the attribution back-ends in one list. Awake fills
 * that list from the configuration, so it has to run before Init, SendEvent or SetConsent can
 * reach a back-end.
 */
#include "fennick/Mmp/MmpManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "fennick/QBConfig.h"
#include "fennick/QBManager.h"

namespace fennick {

static const bool registered = engine::RegisterComponent<MmpManager>("MmpManager", -15);

void MmpManager::VisitFields(engine::FieldVisitor& v) { v.Field("tenjinManager", tenjinManager); }

void MmpManager::Awake() {
  QBManager* root = qbManager();
  if (root) root->Register(this);
  // Needs both the configuration switch and the editor reference; lacking either, the list stays
  // empty and the loops below do nothing.
  if (root && root->qbConfig && root->qbConfig->MmpTenjin && tenjinManager) _mmps.push_back(tenjinManager);
}

void MmpManager::Init() {
  for (const auto& ref : _mmps)
    if (MmpBaseManager* mmp = ref.Get()) {
      // The object is activated first, so Init runs on an active back-end.
      mmp->gameObject->SetActive(true);
      mmp->Init();
    }
  if (OnMmpsInit.ListenerCount() > 0) OnMmpsInit.Invoke();
  _isInit = true;
}

void MmpManager::SendEvent(const std::string& eventName) {
  for (const auto& ref : _mmps)
    if (MmpBaseManager* mmp = ref.Get()) mmp->SendEvent(eventName);
}

void MmpManager::SetConsent(bool consent) {
  for (const auto& ref : _mmps)
    if (MmpBaseManager* mmp = ref.Get()) mmp->SetConsent(consent);
}

}  // namespace fennick
