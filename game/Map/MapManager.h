#pragma once
// The laboratory's component registry, held by Game (currentMapManager); its objects live outside the
// level map, so they survive map rebuilds.
#include "engine/GameObject.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class Laboratory;
class FightManager;
class PnjAssistante;
class Computeur;
class TutoTools;
class UpgradePrepareFightZone;
class RobotBuilder;
class LaboratoryTitan;

class MapManager : public QBBehaviour {
 public:
  engine::Ref<Laboratory> laboratory;
  engine::Ref<FightManager> fightManager;
  engine::Ref<engine::GameObject> pnjAssistante;  // the assistant kiosk's object
  engine::Ref<Computeur> computeur;
  engine::Ref<TutoTools> tutoTools;
  engine::Ref<UpgradePrepareFightZone> upgradePrepareFightZone;
  engine::Ref<RobotBuilder> robotBuilder;
  engine::Ref<LaboratoryTitan> laboratoryTitan;

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
