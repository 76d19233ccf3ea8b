#pragma once
// The wallet and the hand of the player's current model (tag "Character"): the balance in memory and in
// the stored "MONEY", coin pickups, coins paid to the pay pads, the hose tool carried and plugged into an
// Ovitron socket, and the respawn volumes. Reached as Character::Current() (the registered player's model).
//
// Trigger reaction (a collider enters the model's trigger volume), first matching tag decides:
//   "PumpTool"          take the tool unless it is plugged or already in the hand (a carried one goes home);
//   "OvitronConnector"  plug the carried tool into the socket when it holds no pump;
//   "Money"             credit the coin (10) once, fly it in, destroy it;
//   "Respawner"         back to the world origin between two "Poof" effects.
#include <unordered_set>

#include "engine/Math.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class CharacterControl;
class PumpTool;
class OvitronConnector;

class Character : public QBBehaviour {
 public:
  static constexpr int COIN_VALUE = 10;

  engine::Ref<engine::Transform> pumpToolTarget;  // the hand where a carried tool sits
  int money = 0;                                  // the balance; may go below 0 (GiveMoney)
  engine::Ref<PumpTool> pumpTool;                 // the carried tool, or none
  engine::Ref<CharacterControl> characterControl;
  engine::Ref<OvitronConnector> _currentOvitronConnector;  // the last socket that received a tool from here

  // The registered player's current model's Character, or nullptr.
  static Character* Current();

  // money += moneyToAdd; the stored "MONEY" moves by the same difference; the HUD label shows the balance.
  void AddMoney(int moneyToAdd);
  bool CanGiveMoney(int moneyToGive) const { return money >= moneyToGive; }
  // Takes moneyToGive even when the balance does not cover it (callers guard with CanGiveMoney); with a
  // target a coin flies from the model to it. Whether the balance before the call covered the amount.
  bool GiveMoney(int moneyToGive, engine::Transform* target);
  // A floating "+n" above the model for half a second; nothing for n <= 0.
  void SpawnMoneyText(int moneyToAdd);

  // Steps of the trigger reaction.
  void TakePump();
  void ProcessConnectPumpToOvitron(OvitronConnector* connector);
  void GetMoney(engine::GameObject* coin);

  void VisitFields(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider* other) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::unordered_set<int> _creditedCoins;  // instance ids of the coins already counted
};

}  // namespace game
