/*
 * At creation the component writes itself into the root's slot, and without a root it stays
 * unregistered.
 */
#include "fennick/PushNotificationManager.h"

#include "engine/ComponentRegistry.h"
#include "fennick/QBManager.h"

namespace fennick {

static const bool registered = engine::RegisterComponent<PushNotificationManager>("PushNotificationManager", -15);

void PushNotificationManager::Awake() {
  if (QBManager* root = qbManager()) root->Register(this);
}

}  // namespace fennick
