#pragma once
// The floor pad beside the stack that opens the HUD's capacity-upgrade panel; the panel's button pays for
// the next capacity level and calls Upgrade. At the top level the pad closes the HUD's panels and hides.
#include "game/Utils/QBBehaviour.h"

namespace game {

class PrepareFightZone;

class UpgradePrepareFightZone : public QBBehaviour {
 public:
  engine::Ref<PrepareFightZone> prepareFightZone;  // the capacity holder it upgrades

  // The stored capacity level is the highest one that has a stack zone (or beyond it).
  bool IsTopLevel() const;
  // Closes the HUD's panels, raises the capacity one level, then hides the pad at the top level.
  void Upgrade();
  // HideUpgrade at the top level.
  void CheckIfHideUpgrade();
  // Closes the HUD's panels and switches the pad off.
  void HideUpgrade();

  void VisitFields(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 protected:
  void Start() override;
};

}  // namespace game
