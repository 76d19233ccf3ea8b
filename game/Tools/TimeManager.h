#pragma once
// Brings the time scale back to normal: each frame it climbs by 1 / slowDownLength per real second and is
// held within [0, 1], so a pause (0) set elsewhere ends after slowDownLength real seconds and a time scale
// above 1 is cut to 1 at the next frame. DoSlowMotion drops it to slowDownFactor.
#include "game/Utils/QBBehaviour.h"

namespace game {

class TimeManager : public QBBehaviour {
 public:
  float slowDownFactor = 0.05f;  // time scale at the start of a slow motion
  float slowDownLength = 2;      // real seconds for the time scale to climb from 0 to 1

  // Time scale := slowDownFactor; the physics step shrinks with it (0.02 s at time scale 1) and is given
  // back when the time scale is 1 again.
  void DoSlowMotion();

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Update() override;

 private:
  float _normalFixedDeltaTime = 0;  // seconds; the physics step before the slow motion, 0 when none runs
};

}  // namespace game
