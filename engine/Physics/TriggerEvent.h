#pragma once
// One trigger contact change of a physics step, as listed by PhysicsWorld::TriggerEvents().
#include <cstdint>

#include "engine/Object.h"

namespace engine {

class Collider;

enum class TriggerPhase : uint8_t {
  Enter,  // the pair began to overlap in this step
  Stay,   // the pair overlapped in the previous step and still does (once per step)
  Exit,   // the pair stopped overlapping, or one of its colliders was disabled or deactivated
};

struct TriggerEvent {
  TriggerPhase phase = TriggerPhase::Enter;
  Ref<Collider> trigger;  // a trigger collider of the pair (the older one when both are triggers)
  Ref<Collider> other;    // the other collider of the pair
};

}  // namespace engine
