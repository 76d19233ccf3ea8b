#pragma once
// A fighter's steering: walks its navigation agent toward target and hands the agent's velocity to the
// character motor. Stand-in until the steering lands: it keeps its target and the speed it is given.
#include "engine/Transform.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class IA : public QBBehaviour {
 public:
  engine::Ref<engine::Transform> target;  // where to walk; none stands still

  // Agent speed, units per second.
  void SetSpeed(float speed);

  void VisitFields(engine::FieldVisitor& v) override;

  float speed = 0;  // as last set
};

}  // namespace game
