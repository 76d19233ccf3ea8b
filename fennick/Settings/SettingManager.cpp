/*
 * Puts itself into the manager root's slot at creation when a root is found; Show only logs.
 */
#include "fennick/Settings/SettingManager.h"

#include "engine/Debug.h"
#include "fennick/QBManager.h"

namespace fennick {

void SettingManager::Awake() {
  if (QBManager* root = qbManager()) root->Register(this);
}

void SettingManager::Show() { engine::Debug::Log("Settings window: not built yet; nothing shown", this); }

}  // namespace fennick
