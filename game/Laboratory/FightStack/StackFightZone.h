#pragma once
// One stack zone: the slot positions of one capacity level; their count is the capacity.
#include <vector>

#include "engine/Transform.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class PrepareFightZone;

class StackFightZone : public QBBehaviour {
 public:
  engine::Ref<PrepareFightZone> prepareFightZone;  // the zone holder (not read)
  std::vector<engine::Ref<engine::Transform>> stacks;  // slots in filling order

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
