#pragma once
// The stack zones, one per capacity level: zone i (from 0) belongs to level i + 1, and the zone of the
// stored STACKLEVEL is the live one. Its slots become the laboratory's stack slots; the others are hidden.
// The counter label reads "stacked/slots" (3/5).
#include <vector>

#include "engine/UI/TextMesh.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class Laboratory;
class StackFightZone;

class PrepareFightZone : public QBBehaviour {
 public:
  std::vector<engine::Ref<StackFightZone>> stackFightZones;  // by capacity level, from level 1
  engine::Ref<engine::ui::TextMesh> tCreatureQuantity;       // the stack counter
  engine::Ref<StackFightZone> currentStackFightZone;         // the live zone
  int creatureQuantity = 0;       // the count shown by the last counter update
  int prepareFightZoneLevel = 0;  // the capacity level last read from STACKLEVEL

  // Shows the zone of prepareFightZoneLevel, hands its slots to the laboratory and refreshes the counter;
  // hides every other zone. With no zone of that level, every zone is hidden and the laboratory keeps
  // its slots.
  void DisplayStack();
  // Counter := creatures on the laboratory's stack / slots of the live zone (the argument is not read).
  void UpdateUiVisual(int value);
  // STACKLEVEL + 1 (stored), "Poof" at this holder, then the next zone shows. Nothing at the top level: the
  // stored level stays within the zones that exist. A stored level above them is read as the top one.
  void UpgradeStackSize();
  bool CanUpgradeStackSize() const;

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;

 private:
  static Laboratory* Lab();
};

}  // namespace game
