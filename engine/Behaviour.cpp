/*
 * Forwards delayed actions, routines and callback removal to a World, passing this behaviour as
 * the owner where one is needed. No scheduling state is kept here.
 */
#include "engine/Behaviour.h"

#include "engine/World.h"

namespace engine {

Behaviour::Behaviour() { isBehaviour = true; }

// Uses the current world when the component has no object or its object has no world.
static World& WorldOf(Behaviour* b) {
  return b->gameObject && b->gameObject->world ? *b->gameObject->world : World::Current();
}

RoutineId Behaviour::Invoke(float delay, std::function<void()> action, bool unscaledTime) {
  return WorldOf(this).Schedule(this, delay, 0, false, unscaledTime, std::move(action));
}

RoutineId Behaviour::InvokeRepeating(float delay, float repeatRate, std::function<void()> action, bool unscaledTime) {
  return WorldOf(this).Schedule(this, delay, repeatRate, true, unscaledTime, std::move(action));
}

RoutineId Behaviour::StartRoutine(std::function<bool()> step) { return WorldOf(this).StartRoutine(this, std::move(step)); }
void Behaviour::StopRoutine(RoutineId id) { WorldOf(this).StopRoutine(id); }
void Behaviour::StopAllRoutines() { WorldOf(this).StopAllRoutines(this); }

// The empty per-frame callbacks take the component out of their dispatch list the first time they run.
void Behaviour::Update() { WorldOf(this).DropCallback(*this, 2); }
// The number names the dispatch list to leave: 1 for FixedUpdate, 2 for Update, 4 for LateUpdate.
// It has to agree with World's numbering.
void Behaviour::LateUpdate() { WorldOf(this).DropCallback(*this, 4); }
void Behaviour::FixedUpdate() { WorldOf(this).DropCallback(*this, 1); }

}  // namespace engine
