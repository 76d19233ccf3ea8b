#pragma once
// Base of scripted components: the per-frame callbacks, delayed actions and routines.
//
// Frame order (World::Step): input and UI dispatch; fixed steps (FixedUpdate, physics, trigger events);
// pending Start calls; Update; delayed actions and routines; tweens; navigation; animation;
// LateUpdate; camera; rendering; end-of-frame destruction. Start runs before the first Update,
// FixedUpdate or LateUpdate of the component.
//
// Never call Behaviour's own empty Update/LateUpdate/FixedUpdate from an override: the first call of the
// empty base takes the component out of that callback's dispatch for good.
#include <cstdint>
#include <functional>

#include "engine/Component.h"

namespace engine {

class Collider;

class Behaviour : public Component {
 public:
  Behaviour();

  // Runs action once after delay seconds (scaled time unless unscaledTime), from the frame loop, never
  // inside this call. Dropped when this behaviour's object is deactivated or destroyed before then.
  RoutineId Invoke(float delay, std::function<void()> action, bool unscaledTime = false);
  // Waits delay, then calls action every repeatRate seconds (at most once per frame) until stopped, also
  // from inside action, or the owner goes away.
  RoutineId InvokeRepeating(float delay, float repeatRate, std::function<void()> action, bool unscaledTime = false);
  // Calls step once per frame (after delayed actions) while it returns true. The first call comes at the
  // next service, never inside this call: later this frame when started before the service (Update), else
  // next frame. Dropped like delayed actions.
  RoutineId StartRoutine(std::function<bool()> step);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}

 protected:
  friend class World;
  virtual void Start() {}
  virtual void Update();
  virtual void LateUpdate();
  virtual void FixedUpdate();
};

}  // namespace engine
