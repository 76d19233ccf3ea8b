#pragma once
// One arena: where the creatures take position before a fight (in stack order) and where the wave's enemies
// appear (in wave order, with their rotations). Only the arena in use is shown.
#include <vector>

#include "engine/Transform.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class FightZone : public QBBehaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> playerTargets;  // the creatures' start positions
  std::vector<engine::Ref<engine::Transform>> enemyTargets;   // the enemies' spawn positions and rotations

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
