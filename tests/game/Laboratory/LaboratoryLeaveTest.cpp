// Walking out of the laboratory: the hand empties and every hose tool goes home, while plugged sockets
// keep their pumps and a growing machine goes on to its birth.
#include <gtest/gtest.h>

#include "tests/game/LabWorld.h"

namespace {

using namespace labtest;
using game::Pump;

class LaboratoryLeaveTest : public LabTest {
 protected:
  LaboratoryLeaveTest() {
    auto* volume = lab->gameObject->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = Vector3(40, 10, 40);
    machine = MakeOvitron(1, 2);
    plugged = MakePump({.faculty = FacultyType::Force, .position = {-10, 0, 10}}, "PumpForce");
    carried = MakePump({.faculty = FacultyType::Speed, .position = {-14, 0, 10}}, "PumpSpeed");
    lab->pumps = {plugged, carried};
    model->transform()->SetPosition(Vector3(0, 0, 0));
    Frames(2);
    Plug(plugged, machine->ovitronConnectors[0].Get());
    Touch(carried->pumpTool.Get());
  }
  bool AtHome(const Pump* p) const { return p->pumpTool->transform->parent() == p->pumpToolTarget.Get(); }

  game::Ovitron* machine = nullptr;
  Pump* plugged = nullptr;
  Pump* carried = nullptr;
};

TEST_F(LaboratoryLeaveTest, LeavingSendsCarriedAndPluggedToolsHomeAndSocketsKeepTheirPumps) {
  ASSERT_EQ(character->pumpTool.Get(), carried->pumpTool.Get());
  ASSERT_FALSE(AtHome(plugged));
  Frames(2);
  EXPECT_EQ(character->pumpTool.Get(), carried->pumpTool.Get()) << "inside the room nothing moves";

  WalkAway();
  Frames(2);
  EXPECT_FALSE(character->pumpTool);
  EXPECT_TRUE(AtHome(plugged));
  EXPECT_TRUE(AtHome(carried));
  EXPECT_EQ(plugged->hoseRope->flowSpeed, 0);
  EXPECT_EQ(machine->ovitronConnectors[0]->pump(), plugged);

  // Back inside, a home tool can be taken and the last socket filled: the machine grows as usual.
  model->transform()->SetPosition(Vector3(0, 0, 0));
  Frames(2);
  Plug(carried, machine->ovitronConnectors[1].Get());
  EXPECT_TRUE(machine->_connected);
  Frames(1);
  EXPECT_TRUE(machine->fetus);
}

TEST_F(LaboratoryLeaveTest, OnlyThePlayersModelLeavingCounts) {
  GameObject* creature = world->CreateGameObject("Creature");
  creature->tag = "Creature";
  creature->AddComponent<engine::Rigidbody>()->isKinematic = true;
  creature->AddComponent<engine::SphereCollider>()->isTrigger = true;
  Frames(2);
  creature->transform()->SetPosition(Vector3(-50, 0, 50));
  Frames(2);
  EXPECT_EQ(character->pumpTool.Get(), carried->pumpTool.Get());
  EXPECT_FALSE(AtHome(plugged));
}

}  // namespace
