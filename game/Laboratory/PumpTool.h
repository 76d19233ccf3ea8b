#pragma once
// A pump's hose tool (tag "PumpTool", a sphere trigger on its own object): home in its pump's socket,
// carried in the player's hand, or plugged into an Ovitron socket. The hose rope simulates only while the
// tool is away from home and for 2 s after it lands there. After every plug and unplug its trigger is off
// for 0.5 s.
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "game/Utils/QBBehaviour.h"

namespace engine {
class Rope;
class SphereCollider;
}  // namespace engine

namespace game {

class Pump;

class PumpTool : public QBBehaviour {
 public:
  engine::Ref<Pump> pump;                    // owner
  bool isConnected = false;                  // plugged into a socket
  engine::Ref<engine::GameObject> fxFluid;   // optional: shown from 0.5 s after a plug while plugged
  engine::Ref<engine::Rope> ropeSolver;      // the hose; its solver runs while enabled
  float _timePassed = 0;                     // seconds the trigger has been off
  float _timeLimit = 0.5f;                   // seconds the trigger stays off after a plug or unplug
  bool _isTriggerDisabled = false;
  bool _isOffPosition = true;                // the tool is (going) home

  engine::Event<> pumpingAction;  // raised when the tool is plugged
  engine::Event<> stopPumping;    // raised when the tool leaves a socket or the hand for home

  // Plug into the socket whose transform is target: the tool moves and turns in over 0.5 s.
  void SetConnected(engine::Transform* target);
  // Send the tool home (nothing when it already sits in its home socket).
  void SetDisconnected();
  // Wakes the hose: not home any more, the rope's solver runs.
  void EnableRopeSolver();
  // After 2 s of game time, when the tool is still home, the rope's solver stops.
  void DisableRopeSolver();
  void TemporaryDisableTrigger();
  // True while the tool sits in (or flies to) its pump's home socket.
  bool IsAtHome() const;

  // Every tool inside root (a level map about to be rebuilt) whose home is outside it goes home, so it is
  // not destroyed with the socket it is plugged into.
  static void SendHomeFrom(engine::GameObject* root);

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::SphereCollider> _sphereCollider;
  int _plugSerial = 0;  // counts plugs and unplugs, so a late fluid effect knows its plug is over
};

}  // namespace game
