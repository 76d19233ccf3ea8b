#pragma once
// Base of every station bought by standing on its pay pad (pumps, Ovitrons, the plain pad, the wings):
// while the player stands in the pad's trigger volume, one coin leaves the wallet per physics step, the
// remaining price counts down on tCost and is stored after every coin; at zero the unlock flag is stored,
// the unlocked look is shown and the unlock sound plays.
//
// The pad's trigger volume is a trigger collider on the holder's own object (its center puts it where the
// pad is drawn). The holders differ only at the variation points below.
//
// Beside the stored flag the holder keeps its own in-memory flag, set by the unlocking coin and by a
// free start: a holder whose configuration names no key (nothing is stored) still takes no more coins.
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/QBBehaviour.h"

namespace engine::ui {
class TextMesh;
}

namespace game {

class PayPadHolder : public QBBehaviour {
 public:
  // A: unlocked look, locked look with price, or (configured price 0) the flag stored only.
  // B: tCost shows the configured price, then the unlocked or the locked look.
  // Plain: tCost shows the configured price; nothing is read or stored.
  enum class StartUp { A, B, Plain };

  int cost = 0;                                 // configured price; the remaining price once started
  engine::Ref<engine::ui::TextMesh> tCost;      // shows the remaining price
  engine::Ref<engine::GameObject> buyCanvas;    // the price display; paid coins fly to it
  float _timePassedBuy = 0;                     // seconds accumulated towards the next coin
  float _currentTimeLimitBuy = 0.01f;           // seconds one coin needs

  // One payment attempt (the pad's stay notification runs it once its tests pass).
  void ProcessBuy();
  // Paid or started free in this run, or stored as unlocked.
  bool IsUnlocked() const { return _unlocked || IsDataManagerUnlock(); }

  // ---- Variation points. The key operations default to the flag and price of StoredStation() in the
  // progress store; a holder with no station (or no progress store) stores nothing and reads its flag as
  // false and its price as 0.
  virtual std::optional<Station> StoredStation() const { return std::nullopt; }
  virtual bool IsDataManagerUnlock() const;
  virtual void SetDataManagerUnlock();
  virtual int GetDataManagerCost() const;
  virtual void SetDataManagerCost(int value);
  virtual void SetUnlock() = 0;  // the unlocked look
  virtual void Setlock() {}      // the locked look (holders call LockedPrice first)
  virtual bool Gate() const { return true; }  // the holder's extra condition for taking coins
  virtual const char* UnlockSound() const { return ""; }  // "" plays none
  virtual StartUp StartUpVariant() const { return StartUp::A; }

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  // The pad's stay notification: ProcessBuy when not unlocked, the gate holds and the other collider
  // carries the tag "Character".
  void OnTriggerStay(engine::Collider* other) override;
  // The start-up of the holder's variant; holders call it on their first frame.
  void StartUpPad();
  // Common part of the locked look: the stored remaining price when one is stored (0 or more), else the
  // configured one, into cost and tCost.
  void LockedPrice();
  void ShowCost();
  // The bought look shared by the holders: each object activated with a "Poof" at poofAt (one per object),
  // then the price display hidden.
  void ShowBought(const std::vector<engine::Ref<engine::GameObject>>& objects, const engine::Vector3& poofAt);
  // The locked look's objects: each object deactivated, the price display shown.
  void HideBought(const std::vector<engine::Ref<engine::GameObject>>& objects);

 private:
  void MarkUnlocked();

  bool _unlocked = false;
};

}  // namespace game
