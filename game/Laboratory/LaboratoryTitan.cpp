/*
 * Logs one message per call, naming the wing's object, and changes no state, so the calls may come
 * in any order.
 */
#include "game/Laboratory/LaboratoryTitan.h"

#include "engine/Debug.h"

namespace game {

void LaboratoryTitan::ClearTitan() {
  engine::Debug::Log("LaboratoryTitan '" + gameObject->name + "': ClearTitan has no titan yet", this);
}

void LaboratoryTitan::SpawnTitan() {
  engine::Debug::Log("LaboratoryTitan '" + gameObject->name + "': SpawnTitan has no titan yet", this);
}

}  // namespace game
