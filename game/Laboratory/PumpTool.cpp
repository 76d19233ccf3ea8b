/*
 * Moves the hose tool between its pump's home socket and a target transform, keeping the trigger,
 * tweens, fluid effect and rope solver in step. Plugging and unplugging follow the same pattern:
 * raise an event, switch the trigger off, rewind running tweens, reparent, then tween towards
 * local zero. Delayed work checks _plugSerial or _isOffPosition when it fires, because the tool
 * may have moved on by then. Update brings the trigger back.
 */
#include "game/Laboratory/PumpTool.h"

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Random.h"
#include "engine/Rope/Rope.h"
#include "engine/Time.h"
#include "engine/Tween/Tween.h"
#include "fennick/QBManager.h"
#include "fennick/Sound/SoundManager.h"
#include "game/Laboratory/LabLinks.h"
#include "game/Laboratory/Pump.h"

namespace game {

static const bool registered = engine::RegisterComponent<PumpTool>("PumpTool");

namespace {
// Every tween on the tool goes back to its start values (delays included) and ends.
void RewindTweens(engine::Transform* t) {
  // Rewinding has to come first: a killed tween is gone and could no longer restore its start
  // values.
  engine::Tween::Rewind(t, true);
  engine::Tween::Kill(t);
}
}  // namespace

void PumpTool::VisitFields(engine::FieldVisitor& v) {
  v.Field("pump", pump);
  v.Field("fxFluid", fxFluid);
  v.Field("ropeSolver", ropeSolver);
}

void PumpTool::Start() {
  _sphereCollider = GetComponent<engine::SphereCollider>();
  if (engine::GameObject* fx = fxFluid.Get()) fx->SetActive(false);
  // _isOffPosition starts true, so the solver stops 2 s after the start unless a plug has landed
  // by then.
  DisableRopeSolver();
}

void PumpTool::Update() {
  if (!_isTriggerDisabled) return;
  _timePassed += engine::Time::deltaTime();
  // The trigger returns on the first frame whose sum reaches _timeLimit: with 0.2 s frames, 0.2
  // and 0.4 return early and 0.6 passes.
  if (_timePassed < _timeLimit) return;
  _timePassed = 0;
  _isTriggerDisabled = false;
  if (engine::SphereCollider* c = _sphereCollider.Get()) c->SetEnabled(true);
}

bool PumpTool::IsAtHome() const {
  Pump* p = pump.Get();
  return p && p->pumpToolTarget && transform->parent() == p->pumpToolTarget.Get();
}

void PumpTool::SetConnected(engine::Transform* target) {
  pumpingAction.Invoke();
  TemporaryDisableTrigger();
  isConnected = true;
  const int plug = ++_plugSerial;
  RewindTweens(transform);
  transform->SetParent(target, true);
  engine::Ref<PumpTool> self = this;
  // _isOffPosition stays true until this move ends, so a stop scheduled earlier can still fire in
  // flight; EnableRopeSolver then restarts the solver.
  engine::Tween::MoveLocal(transform, engine::Vector3(0), 0.5f).OnComplete([self] {
    if (PumpTool* t = self.Get()) t->EnableRopeSolver();
  });
  engine::Tween::Rotate(transform, engine::Vector3(90, 0, 0), 0.5f);
  if (fxFluid) {
    // Only for this plug: a tool unplugged (or plugged again) meanwhile keeps its effect as it is.
    InvokeCallback(0.5f, [this, plug] {
      // isConnected alone is not enough: plug (1), unplug (2) and plug again (3) within 0.5 s
      // leave it true, yet the first callback holds 1 against 3 and returns.
      if (!isConnected || plug != _plugSerial) return;
      if (engine::GameObject* fx = fxFluid.Get()) fx->SetActive(true);
    });
  }
  InvokeCallback(0.25f, [] {
    if (fennick::SoundManager* s = LabLinks::Sound()) s->PlayEffect("PlugPump", 1.0f, 1.0f, "", 0.03f);
  });
}

void PumpTool::SetDisconnected() {
  Pump* p = pump.Get();
  engine::Transform* home = p ? p->pumpToolTarget.Get() : nullptr;
  // State changes come after this check, so a tool without a home keeps its parent, isConnected
  // and effect.
  if (!home) {
    engine::Debug::LogError("PumpTool '" + gameObject->name + "' has no pump home socket; it stays where it is", this);
    return;
  }
  // The parent changes before the flight starts, so a second call during the jump home also ends
  // here, without another event or sound.
  if (transform->parent() == home) return;
  if (fennick::SoundManager* s = LabLinks::Sound())
    s->PlayEffect("UnplugPump", 0.5f, engine::Random::Range(0.9f, 1.1f), transform, 25.0f, false, "", 0.03f);
  stopPumping.Invoke();
  isConnected = false;
  ++_plugSerial;
  TemporaryDisableTrigger();
  RewindTweens(transform);
  transform->SetParent(home, true);
  _isOffPosition = true;
  engine::Ref<PumpTool> self = this;
  // The stop is scheduled on landing: 0.5 s of flight plus the 2 s wait puts it about 2.5 s after
  // the unplug.
  engine::Tween::LocalJump(transform, engine::Vector3(0), 1, 1, 0.5f).OnComplete([self] {
    if (PumpTool* t = self.Get()) t->DisableRopeSolver();
  });
  engine::Tween::Rotate(transform, engine::Vector3(-90, 0, 0), 0.5f);
  transform->SetLocalScale(engine::Vector3(1.5f, 0.67f, 1.5f));
  if (engine::GameObject* fx = fxFluid.Get()) fx->SetActive(false);
}

void PumpTool::EnableRopeSolver() {
  _isOffPosition = false;
  if (engine::Rope* rope = ropeSolver.Get()) rope->EnableSolver();
}

void PumpTool::DisableRopeSolver() {
  InvokeCallback(2.0f, [this] {
    if (!_isOffPosition) return;
    if (engine::Rope* rope = ropeSolver.Get()) rope->DisableSolver();
  });
}

void PumpTool::TemporaryDisableTrigger() {
  if (engine::SphereCollider* c = _sphereCollider.Get()) c->SetEnabled(false);
  _isTriggerDisabled = true;
  // Restarts the wait: a second plug or unplug 0.4 s after the first keeps the trigger off until
  // about 0.9 s.
  _timePassed = 0;
}

void PumpTool::SendHomeFrom(engine::GameObject* root) {
  if (!root) return;
  for (PumpTool* tool : root->GetComponentsInChildren<PumpTool>(true)) {
    Pump* p = tool->pump.Get();
    engine::Transform* home = p ? p->pumpToolTarget.Get() : nullptr;
    if (!home || home->IsChildOf(root->transform())) continue;  // goes with the map anyway
    // Going through the pump also stops its hose flow, which SetDisconnected does not do itself.
    p->ReturnPumpTool();
  }
}

}  // namespace game
