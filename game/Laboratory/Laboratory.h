#pragma once
// The room where the player produces fighters, reached as GAME->currentMapManager->laboratory and outside
// the level map, so its stack, pumps and tools outlive map rebuilds. It holds the fetus templates, the
// fight floor button and the creature stack:
//   - stackList: the slots of the live stack zone, in filling order (a copy of the zone's list);
//   - creatures: the stacked creatures in arrival order; the i-th walks to slot i. The fight works on this
//     very list, so a creature that dies in a fight leaves the stack;
//   - trashCreatures: creatures that found every slot taken; they idle until CleanLaboratory destroys them.
// Its object's trigger volume is the room: when the player's model (tag "Character") leaves it, the hand
// empties and every pump's hose tool goes home, carried or plugged; plugged sockets keep their pumps.
#include <vector>

#include "engine/TemplateAsset.h"
#include "engine/Transform.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class Creature;
class Fetus;
class Gate;
class Pump;
class PrepareFightZone;
class WorldButton;

class Laboratory : public QBBehaviour {
 public:
  using SlotList = std::vector<engine::Ref<engine::Transform>>;
  using CreatureList = std::vector<engine::Ref<Creature>>;

  engine::Template<Fetus> fetusHumanPref;  // grown by an Ovitron without a Dino pump
  engine::Template<Fetus> fetusDinoPref;   // grown when a Dino pump is plugged
  engine::Ref<engine::Transform> laboratoryTarget;  // not read
  engine::Ref<Gate> gate;                 // the door to the fight arena
  engine::Ref<WorldButton> worldButton;   // the fight floor button
  std::vector<engine::Ref<Pump>> pumps;   // the laboratory's pumps
  SlotList stackList;                     // the stack's slots; empty until a stack zone is shown
  CreatureList creatures;                 // stacked creatures: the fighters of the next fight
  CreatureList trashCreatures;            // creatures that arrived with every slot taken
  engine::Ref<PrepareFightZone> prepareFightZone;  // shows the stack count

  // Uses the given slots from now on. The caller's list is copied, never emptied: a stack zone shown
  // again later still has its slots. Creatures already stacked keep their walking targets.
  void SetStackList(const SlotList& slots);
  // The slot the next creature takes (index creatures.size()), or nullptr when the stack is full.
  engine::Transform* GetStackTransform() const;
  // Stacks the creature: arms the fight floor button and refreshes the stack count.
  void AddToStack(Creature* creature);
  void AddToTrash(Creature* creature);
  // Unstacks the creature; an empty stack disarms the fight floor button.
  void RemoveCreature(Creature* creature);
  // After a fight: disarms the floor button, empties the stack, destroys the surplus creatures, closes the
  // door and refreshes the stack count.
  void CleanLaboratory();
  // The player walked out: Character.pumpTool := none, then ReturnPumpTool on every pump in list order.
  void OnPlayerLeft(engine::Collider* other);

  void VisitFields(engine::FieldVisitor& v) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  void RefreshStackCount();
};

}  // namespace game
