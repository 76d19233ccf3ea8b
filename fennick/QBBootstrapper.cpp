/*
 * Instantiates the root template and marks the new object persistent, so that scene changes leave
 * it alive.
 */
#include "fennick/QBBootstrapper.h"

#include "engine/Debug.h"
#include "engine/World.h"
#include "fennick/QBManager.h"

namespace fennick {

void QBBootstrapper::ExecuteQBManager() {
  // QBManager::Awake sets the instance, so a call after that creates nothing.
  if (QBManager::instance) return;
  const engine::TemplateAsset* root = engine::TemplateAsset::Load("QBManager");
  if (!root) {
    engine::Debug::LogError("Root template 'QBManager' not found; the game runs without its service managers");
    return;
  }
  if (engine::GameObject* go = engine::World::Current().Instantiate(root)) go->persistent = true;
}

}  // namespace fennick
