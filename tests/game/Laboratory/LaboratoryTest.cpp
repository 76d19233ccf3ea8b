// The laboratory's creature stack: slots, surplus creatures, the clean-up and the stack zones.
#include "game/Laboratory/Laboratory.h"

#include <gtest/gtest.h>

#include "game/Laboratory/FightStack/PrepareFightZone.h"
#include "game/Laboratory/FightStack/StackFightZone.h"
#include "game/Laboratory/Gate.h"
#include "game/Laboratory/WorldButton.h"
#include "game/Map/MapManager.h"
#include "game/PNJ/Creature.h"
#include "game/Utils/DataManager.h"
#include "tests/game/LabWorld.h"

namespace {

using engine::Vector3;

// Runs the creature stack on a small hand-built scene: a laboratory, its button and counter, and
// three zones whose slots serve as stack places. A creature asks for the next free slot and goes
// to the stack, or to the trash when there is none. The laboratory's slot list is filled when a
// zone is displayed, so a test that needs slots runs one step first. Stacking and removing then
// drive the counter text and the button's state, which the tests read back together with the two
// creature lists.
class LaboratoryTest : public ::testing::Test {
 protected:
  // The links are set by hand before any step runs, so the components find each other when they
  // start. Level n gets n + 2 slots, which lets a test tell from the size of the slot list which
  // zone is shown.
  LaboratoryTest() {
    data = w.world->CreateGameObject("DataManager")->AddComponent<game::DataManager>();
    auto* maps = w.world->CreateGameObject("MapManager")->AddComponent<game::MapManager>();
    w.game->currentMapManager = maps;
    lab = w.world->CreateGameObject("Laboratory")->AddComponent<game::Laboratory>();
    maps->laboratory = lab;
    button = w.world->CreateGameObject("WorldButton")->AddComponent<game::WorldButton>();
    lab->worldButton = button;
    engine::GameObject* holder = w.world->CreateGameObject("PrepareFightZone");
    counter = w.world->CreateGameObject("Counter", holder->transform())->AddComponent<engine::ui::TextMesh>();
    zones = holder->AddComponent<game::PrepareFightZone>();
    zones->tCreatureQuantity = counter;
    lab->prepareFightZone = zones;
    for (int level = 1; level <= 3; ++level) {
      auto* zone = w.world->CreateGameObject("Stack" + std::to_string(level), holder->transform())
                       ->AddComponent<game::StackFightZone>();
      for (int i = 0; i < level + 2; ++i)  // 3, 4 and 5 slots
        zone->stacks.emplace_back(w.world->CreateGameObject("Slot", zone->transform)->transform());
      zones->stackFightZones.emplace_back(zone);
    }
  }
  game::Creature* Creature() {
    return w.world->CreateGameObject("Creature")->AddComponent<game::Creature>();
  }
  // What a newborn creature does: take the next slot, else go to the trash.
  game::Creature* Born() {
    game::Creature* c = Creature();
    if (lab->GetStackTransform())
      lab->AddToStack(c);
    else
      lab->AddToTrash(c);
    return c;
  }

  labtest::LabWorld w;
  game::DataManager* data = nullptr;
  game::Laboratory* lab = nullptr;
  game::WorldButton* button = nullptr;
  game::PrepareFightZone* zones = nullptr;
  engine::ui::TextMesh* counter = nullptr;
};

TEST_F(LaboratoryTest, CreaturesFillTheSlotsInOrderAndTheSurplusGoesToTheTrash) {
  w.Step();  // the zones show the stored capacity level 1: three slots
  ASSERT_EQ(lab->stackList.size(), 3u);
  EXPECT_EQ(counter->text, "0/3");
  EXPECT_FALSE(button->isActive);
  std::vector<engine::Transform*> targets;
  for (int i = 0; i < 5; ++i) {
    // The slot is read before the birth, because the birth fills it and the next query already
    // gives the following one.
    targets.push_back(lab->GetStackTransform());
    Born();
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(targets[i], lab->stackList[i].Get()) << i;
  EXPECT_EQ(targets[3], nullptr);
  EXPECT_EQ(lab->creatures.size(), 3u);
  EXPECT_EQ(lab->trashCreatures.size(), 2u);
  EXPECT_EQ(counter->text, "3/3");
  EXPECT_TRUE(button->isActive) << "the first stacked creature arms the fight floor button";
}

TEST_F(LaboratoryTest, WithoutSlotsEveryCreatureGoesToTheTrash) {
  EXPECT_EQ(lab->GetStackTransform(), nullptr) << "no zone shown yet: the constructor's empty list";
  Born();
  EXPECT_TRUE(lab->creatures.empty());
  EXPECT_EQ(lab->trashCreatures.size(), 1u);
}

TEST_F(LaboratoryTest, RemovingTheLastStackedCreatureDisarmsTheButton) {
  w.Step();
  game::Creature* a = Born();
  game::Creature* b = Born();
  lab->RemoveCreature(a);
  EXPECT_TRUE(button->isActive);
  // With a gone the stack holds one creature, so the slot offered is index 1, although b was born
  // when that same index was next.
  EXPECT_EQ(lab->GetStackTransform(), lab->stackList[1].Get()) << "the next slot follows the stack's size";
  // Removing a creature twice has to be harmless: b is still stacked here, and its own removal is
  // what empties the list.
  lab->RemoveCreature(a);  // not on the stack any more
  lab->RemoveCreature(b);
  EXPECT_TRUE(lab->creatures.empty());
  EXPECT_FALSE(button->isActive);
}

TEST_F(LaboratoryTest, CleanUpEmptiesBothListsDestroysOnlyTheSurplusAndClosesTheDoor) {
  auto* gate = w.world->CreateGameObject("Gate")->AddComponent<game::Gate>();
  gate->door = w.world->CreateGameObject("Door", gate->transform)->transform();
  lab->gate = gate;
  w.Step();
  gate->Open();  // the fight opened it
  // The door needs some time to travel; after 0.3 s it has to rest exactly at -3, or the later
  // return to 0 would prove nothing.
  w.Seconds(0.3f);
  ASSERT_FLOAT_EQ(gate->door->position().y, -3);
  // Refs are kept instead of raw pointers because two of the creatures are destroyed below, and a
  // Ref can still be tested afterwards.
  std::vector<engine::Ref<game::Creature>> born;
  for (int i = 0; i < 5; ++i) born.emplace_back(Born());
  lab->CleanLaboratory();
  w.Seconds(0.3f);
  EXPECT_FLOAT_EQ(gate->door->position().y, 0);
  EXPECT_TRUE(lab->creatures.empty());
  EXPECT_TRUE(lab->trashCreatures.empty());
  EXPECT_FALSE(button->isActive);
  EXPECT_EQ(counter->text, "0/3");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(static_cast<bool>(born[i])) << "stacked ones are the fight's to destroy";
  for (int i = 3; i < 5; ++i) EXPECT_FALSE(born[i]);
}

TEST_F(LaboratoryTest, ShowingAnotherLevelLeavesThePreviousZonesSlotsAlone) {
  w.Step();
  game::Creature* first = Born();
  // The slot is remembered before the upgrade replaces the laboratory's list, so it can be
  // compared with the old zone's slot later.
  engine::Transform* firstSlot = lab->stackList[0].Get();
  auto* level1 = zones->stackFightZones[0].Get();
  auto* level2 = zones->stackFightZones[1].Get();

  zones->UpgradeStackSize();
  EXPECT_EQ(data->GetStackLevel(), 2);
  EXPECT_EQ(lab->stackList.size(), 4u);
  EXPECT_EQ(lab->stackList[0].Get(), level2->stacks[0].Get());
  EXPECT_EQ(level1->stacks.size(), 3u) << "the zone shown before keeps its slots";
  EXPECT_FALSE(level1->gameObject->activeSelf());
  EXPECT_TRUE(level2->gameObject->activeSelf());
  EXPECT_EQ(counter->text, "1/4");
  // The creature stacked at level 1 still counts, so the next slot is index 1 of the new zone, not
  // index 0.
  EXPECT_EQ(lab->GetStackTransform(), level2->stacks[1].Get());
  EXPECT_EQ(firstSlot, level1->stacks[0].Get()) << "a stacked creature's slot is untouched";
  EXPECT_TRUE(first->IsAlive());

  // Going back to level 1 finds its three slots.
  zones->prepareFightZoneLevel = 1;
  zones->DisplayStack();
  EXPECT_EQ(lab->stackList.size(), 3u);
  EXPECT_EQ(counter->text, "1/3");

  // A level without a zone hides them all and the laboratory keeps its slots.
  zones->prepareFightZoneLevel = 9;
  zones->DisplayStack();
  // The three slots are those of level 1, shown just before; a missing zone does not empty the
  // list.
  EXPECT_EQ(lab->stackList.size(), 3u);
  for (const auto& zone : zones->stackFightZones) EXPECT_FALSE(zone->gameObject->activeSelf());
  EXPECT_FALSE(zones->CanUpgradeStackSize());
}

TEST_F(LaboratoryTest, TheStoredCapacityLevelPicksTheLiveZone) {
  // Two calls raise the stored level from 1 to 3. They come before the first step, because that is
  // when the zones pick up the stored value.
  data->NextStackLevel();
  data->NextStackLevel();
  w.Step();
  EXPECT_EQ(zones->prepareFightZoneLevel, 3);
  EXPECT_EQ(lab->stackList.size(), 5u);
  EXPECT_EQ(counter->text, "0/5");
  // Still true at level 3 with three zones built, while level 9 gives false above; a change to the
  // limit has to keep both answers.
  EXPECT_TRUE(zones->CanUpgradeStackSize());
}

}  // namespace
