/*
 * Plays a slow motion as a dip in the global time scale: DoSlowMotion saves the physics step and
 * drops the scale, and Update climbs back and restores the step.
 */
#include "game/Tools/TimeManager.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"

namespace game {

static const bool registered = engine::RegisterComponent<TimeManager>("TimeManager");

namespace {
constexpr float kPhysicsStepAtScaleOne = 0.02f;  // seconds
}

void TimeManager::VisitFields(engine::FieldVisitor& v) {
  v.Field("slowDownFactor", slowDownFactor);
  v.Field("slowDownLength", slowDownLength);
}

void TimeManager::Update() {
  // Real time drives the climb because scaled time stands still at scale 0; with length 2, a frame
  // of 0.1 s adds 0.05.
  const float scale =
      std::clamp(engine::Time::timeScale() + (1.0f / slowDownLength) * engine::Time::unscaledDeltaTime(), 0.0f, 1.0f);
  engine::Time::SetTimeScale(scale);
  // The shrunk physics step would otherwise outlive the slow motion and run many times the steps per second.
  if (_normalFixedDeltaTime > 0 && scale >= 1) {
    engine::Time::SetFixedDeltaTime(_normalFixedDeltaTime);
    _normalFixedDeltaTime = 0;
  }
}

void TimeManager::DoSlowMotion() {
  // A repeat call midway keeps the first saved step, as the current one is already shrunk.
  if (_normalFixedDeltaTime <= 0) _normalFixedDeltaTime = engine::Time::fixedDeltaTime();
  engine::Time::SetTimeScale(slowDownFactor);
  engine::Time::SetFixedDeltaTime(engine::Time::timeScale() * kPhysicsStepAtScaleOne);
}

}  // namespace game
