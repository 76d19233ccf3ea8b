// Hose tools: take, carry, plug, unplug and home; the hose rope; the sockets' pump and the tools they
// release; tools plugged into a level map that is rebuilt.
#include <gtest/gtest.h>

#include "tests/game/LabWorld.h"
#include "engine/TemplateAsset.h"
#include "game/Map/Map.h"

namespace {

using namespace labtest;
using game::OvitronConnector;
using game::Pump;
using game::PumpTool;

// Exercises one pump's tool as it passes between its home, the player's hand and a machine's
// sockets. The constructor builds a Force pump, hangs a fluid object under its tool, adds a
// machine with two sockets and counts the tool's two events. Each test then moves the tool through
// touches or direct disconnect calls, lets time pass, and reads parent, hose and socket state. The
// hand, the socket and the tool each hold their own part of that state, so the tests check that
// they agree, and what happens when they do not.
class PumpToolTest : public LabTest {
 protected:
  PumpToolTest() {
    // The fluid speed of 5 reappears as the socket's speed once this pump is plugged in.
    pump = MakePump({.faculty = FacultyType::Force, .fluidSpeed = 5});
    tool = pump->pumpTool.Get();
    fluid = world->CreateGameObject("Fluid", tool->transform);
    tool->fxFluid = fluid;
    machine = MakeOvitron(1, 2);
    socket = machine->ovitronConnectors[0].Get();
    tool->pumpingAction.AddListener([this] { ++plugs; });
    tool->stopPumping.AddListener([this] { ++stops; });
    Frames(1);
  }
  Transform* Home() const { return pump->pumpToolTarget.Get(); }

  Pump* pump = nullptr;
  PumpTool* tool = nullptr;
  GameObject* fluid = nullptr;
  game::Ovitron* machine = nullptr;
  OvitronConnector* socket = nullptr;
  int plugs = 0, stops = 0;
};

TEST_F(PumpToolTest, TakeCarryPlugUnplugHome) {
  EXPECT_FALSE(fluid->activeSelf());
  // Just over the 2 s that the solver keeps running after the tool is at rest at home.
  Seconds(2.1f);
  EXPECT_FALSE(pump->hoseRope->IsSolverEnabled());  // home: the hose sleeps

  Touch(tool);  // take
  EXPECT_EQ(character->pumpTool.Get(), tool);
  EXPECT_EQ(tool->transform->parent(), hand);
  EXPECT_TRUE(pump->hoseRope->IsSolverEnabled());
  EXPECT_EQ(Played("GetPump"), 1);
  Seconds(0.6f);
  EXPECT_LT(glm::length(tool->transform->localPosition()), 1e-4f);

  Touch(socket);  // plug
  // Plugging hands the tool over in one go: the hand lets go, the character remembers the socket,
  // and the socket takes the pump, its speed and the tool's transform. No time passes before these
  // checks.
  EXPECT_FALSE(character->pumpTool);
  EXPECT_EQ(character->_currentOvitronConnector.Get(), socket);
  EXPECT_EQ(socket->pump(), pump);
  EXPECT_EQ(socket->speed, 5);
  EXPECT_EQ(pump->hoseRope->flowSpeed, Pump::HOSE_FLOW_SPEED);
  EXPECT_TRUE(tool->isConnected);
  EXPECT_EQ(tool->transform->parent(), socket->transform);
  EXPECT_EQ(plugs, 1);
  // The collider is off while the tool slides into the socket and on again by 0.6 s. The sound is
  // checked at 0.3 s, the fluid only at 0.6 s.
  EXPECT_FALSE(tool->GetComponent<engine::SphereCollider>()->IsEnabled());
  Seconds(0.3f);
  EXPECT_EQ(Played("PlugPump"), 1);
  Seconds(0.3f);
  EXPECT_TRUE(fluid->activeSelf());
  EXPECT_TRUE(tool->GetComponent<engine::SphereCollider>()->IsEnabled());
  EXPECT_LT(glm::length(tool->transform->localPosition()), 1e-4f);

  Touch(tool);  // a plugged tool stays
  // The collider is enabled again by now, so it is the plugged state that keeps the tool out of
  // the hand.
  EXPECT_FALSE(character->pumpTool);

  // The release goes through the socket, which drops its pump and sends the tool home. Parent,
  // flow, event and fluid all change within the call, before any frame runs.
  socket->SetDisconnected();  // unplug: home
  EXPECT_EQ(socket->pump(), nullptr);
  EXPECT_FALSE(tool->isConnected);
  EXPECT_EQ(tool->transform->parent(), Home());
  EXPECT_EQ(pump->hoseRope->flowSpeed, 0);
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(fluid->activeSelf());
  EXPECT_EQ(tool->transform->localScale(), Vector3(1.5f, 0.67f, 1.5f));
  EXPECT_EQ(Played("UnplugPump"), 1);
  Seconds(2.0f);
  EXPECT_TRUE(pump->hoseRope->IsSolverEnabled());  // 2 s after the landing, not after the unplug
  // The samples at 2.0 s and 2.6 s bracket the switch-off: first the tool travels home, then the 2
  // s countdown runs.
  Seconds(0.6f);
  EXPECT_FALSE(pump->hoseRope->IsSolverEnabled());

  tool->SetDisconnected();  // already home: nothing
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(Played("UnplugPump"), 1);
}

// The last check comes 3 s after the unplug, later than the 2.6 s by which an untouched hose is
// asleep. The switch-off pending from the return must therefore not take effect once the tool is
// in the hand again.
TEST_F(PumpToolTest, TakenAgainSoonAfterComingHomeTheHoseKeepsRunning) {
  Plug(pump, socket);
  Seconds(0.6f);
  socket->SetDisconnected();
  Seconds(1.0f);
  Touch(tool);
  Seconds(2.0f);
  EXPECT_TRUE(pump->hoseRope->IsSolverEnabled());
}

TEST_F(PumpToolTest, HandAndSocketsIgnoreWhatTheyHoldAlready) {
  Pump* other = MakePump({.faculty = FacultyType::Speed, .position = {3, 0, 10}}, "Other");
  Frames(1);
  Touch(tool);
  Touch(tool);  // the tool already in the hand is not sent home and taken again
  EXPECT_EQ(character->pumpTool.Get(), tool);
  EXPECT_EQ(tool->transform->parent(), hand);
  EXPECT_EQ(stops, 0);
  EXPECT_EQ(Played("UnplugPump"), 0);

  Touch(other->pumpTool.Get());  // a second tool: the first goes home
  EXPECT_EQ(character->pumpTool.Get(), other->pumpTool.Get());
  EXPECT_EQ(tool->transform->parent(), Home());
  // The first tool was only carried, never plugged, yet going home raises stopPumping for it too.
  EXPECT_EQ(stops, 1);

  // The other pump's tool goes from the hand into the socket, which frees the hand for the first
  // tool.
  Touch(socket);
  Touch(tool);
  Touch(socket);  // occupied: the tool stays in the hand
  EXPECT_EQ(character->pumpTool.Get(), tool);
  EXPECT_EQ(socket->pump(), other);
}

// The unplug comes 0.3 s after the plug, before the fluid is due. By 0.8 s the delayed switch-on
// would have fired, so it must check that the tool is still connected.
TEST_F(PumpToolTest, TheFluidEffectComesOnlyForAToolStillPlugged) {
  Plug(pump, socket);
  Seconds(0.3f);
  socket->SetDisconnected();
  Seconds(0.5f);
  EXPECT_FALSE(fluid->activeSelf());
}

TEST_F(PumpToolTest, SettingASocketsPumpAgainRaisesNothingAndListenersRunBeforeTheRest) {
  int changes = 0;
  // The start values differ from both expected results, so a listener that never ran would show
  // up.
  float speedSeen = -1;
  Transform* parentSeen = nullptr;
  auto link = socket->onPumpChanged().Connect([&] {
    ++changes;
    speedSeen = socket->speed;
    parentSeen = tool->transform->parent();
  });
  Plug(pump, socket);
  EXPECT_EQ(changes, 1);
  // A listener cannot read the new pump's speed from the socket: it still sees the old 0, not 5.
  EXPECT_EQ(speedSeen, 0);       // before speed ...
  EXPECT_EQ(parentSeen, hand);   // ... and before the tool moves in
  socket->SetPump(pump);
  EXPECT_EQ(changes, 1);
  socket->SetDisconnected();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(socket->speed, 5);  // kept when the pump leaves
  socket->SetDisconnected();    // no pump: nothing
  EXPECT_EQ(changes, 2);
}

// A socket can keep its pump after the tool has left it. Releasing such a socket must clear only
// its own pump, and move the tool only if the tool still sits in that socket.
TEST_F(PumpToolTest, ASocketWhoseToolWentHomeLeavesItWhereItIsNow) {
  OvitronConnector* second = machine->ovitronConnectors[1].Get();
  Plug(pump, socket);
  Seconds(0.6f);
  pump->ReturnPumpTool();  // the player left the laboratory: home, the socket keeps its pump
  EXPECT_EQ(socket->pump(), pump);
  Seconds(0.6f);
  Touch(tool);  // taken again
  socket->SetDisconnected();
  EXPECT_EQ(tool->transform->parent(), hand);  // not pulled out of the hand
  EXPECT_EQ(socket->pump(), nullptr);

  // Plugged into a second socket while the first kept the pump: releasing the first leaves it plugged.
  game::Ovitron* other = MakeOvitron(2, 1, {20, 0, 0});
  Frames(1);
  OvitronConnector* third = other->ovitronConnectors[0].Get();
  Touch(second);
  Seconds(0.6f);
  pump->ReturnPumpTool();
  Seconds(0.6f);
  Plug(pump, third);
  second->SetDisconnected();
  EXPECT_EQ(tool->transform->parent(), third->transform);
  // The connected flag is true here because of the third socket, so the flag alone cannot tell the
  // second socket that the tool is no longer its own.
  EXPECT_TRUE(tool->isConnected);
  EXPECT_EQ(pump->hoseRope->flowSpeed, Pump::HOSE_FLOW_SPEED);
}

TEST_F(PumpToolTest, HoseLengthFollowsTheToolsDistance) {
  Touch(tool);
  Seconds(0.6f);
  struct Case {
    float distance, scale;
  };
  // Both cases fit 0.5 + 0.8 × distance: 0 gives 0.5 and 10 gives 8.5.
  for (Case c : {Case{0, 0.5f}, Case{10, 8.5f}}) {
    // Subtracting the hand's offset puts the hand, and the tool resting at its origin, at the
    // wanted distance instead of the model's own origin.
    model->transform()->SetPosition(pump->transform->position() + Vector3(c.distance, 0, 0) - hand->localPosition());
    PhysicsStepsOf(1);
    EXPECT_NEAR(pump->hoseRope->stretchingScale, c.scale, 1e-3f) << c.distance;
  }
}

TEST_F(PumpToolTest, RebuildingTheLevelMapSendsItsPluggedToolsHomeFirst) {
  GameObject* mapObject = world->CreateGameObject("Map");
  // The reference turns false once the object is gone, so it can be tested after the rebuild, when
  // the raw pointer can no longer be used.
  const engine::Ref<GameObject> mapRef(mapObject);
  game->map = mapObject->AddComponent<game::Map>();
  game::Ovitron* builder = MakeOvitron(4, 1, {30, 0, 0});
  builder->transform->SetParent(mapObject->transform(), true);
  Frames(1);
  // The plugged tool is now a descendant of the map object and would be destroyed with it if it
  // were not sent home first.
  Plug(pump, builder->ovitronConnectors[0].Get());
  Seconds(0.6f);
  game->ClearTrash();
  Frames(2);
  ASSERT_TRUE(engine::Ref<PumpTool>(tool));
  EXPECT_EQ(tool->transform->parent(), Home());
  EXPECT_FALSE(tool->isConnected);
  EXPECT_FALSE(mapRef);
}

TEST_F(PumpToolTest, AnElectricPumpZapsLouderWhilePlugged) {
  Pump* electric = MakePump({.faculty = FacultyType::Speed, .position = {6, 0, 10}, .electric = true}, "Electric");
  auto* zap = electric->gameObject->AddComponent<game::ElectricityPump>();
  zap->pumpTool = electric->pumpTool;
  Frames(1);
  // Keeps the volume of the newest play request for the loop, or -1 if there is none. Plugging
  // must therefore issue a new, louder request to pass.
  auto last = [&] {
    float volume = -1;
    for (const auto& r : audio->Requests())
      if (r.clip == "ElectricityZapLoop" && r.kind == engine::AudioRequestKind::Play) volume = r.volume;
    return volume;
  };
  const float quiet = last();
  Seconds(0.1f);
  Plug(electric, socket);
  const float loud = last();
  EXPECT_GT(loud, quiet);
  Seconds(0.1f);
  socket->SetDisconnected();
  EXPECT_EQ(audio->Count("ElectricityZapLoop", engine::AudioRequestKind::Pause), 1);
}

}  // namespace
