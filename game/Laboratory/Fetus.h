#pragma once
// The fetus an Ovitron grows: the root of the human and dino fetus templates. The machine scales it from
// nothing to maxScale as the growth goes from 0 to 100 percent.
#include "engine/Math.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class Fetus : public QBBehaviour {
 public:
  engine::Vector3 maxScale{1, 1, 1};  // local scale of the full-grown fetus

  engine::Vector3 GetMaxFetusSize() const { return maxScale; }

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
