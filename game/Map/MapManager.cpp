/*
 * Registers the map manager as a component and hands its references to the field visitor under
 * string keys. No code here assigns them otherwise; callers such as the menus read each one
 * through Get and skip their step when it is null.
 */
#include "game/Map/MapManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "game/Laboratory/Computeur.h"
#include "game/Laboratory/FightStack/FightManager.h"
#include "game/Laboratory/FightStack/UpgradePrepareFightZone.h"
#include "game/Laboratory/Laboratory.h"
#include "game/Laboratory/RobotBuilder.h"
#include "game/Tools/TutoTools.h"

namespace game {

static const bool registered = engine::RegisterComponent<MapManager>("MapManager");

void MapManager::VisitFields(engine::FieldVisitor& v) {
  v.Field("laboratory", laboratory);
  v.Field("fightManager", fightManager);
  v.Field("pnjAssistante", pnjAssistante);
  v.Field("computeur", computeur);
  v.Field("tutoTools", tutoTools);
  v.Field("upgradePrepareFightZone", upgradePrepareFightZone);
  v.Field("robotBuilder", robotBuilder);
}

}  // namespace game
