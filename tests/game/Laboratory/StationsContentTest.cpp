// The shipped laboratory stations in the main scene: one key per holder, the first prices, home sockets out
// of each other's reach, and a new player buying the first pump and machine and growing a fetus.
#include <gtest/gtest.h>

#include <set>

#include "engine/LogCapture.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/World.h"
#include "game/Game.h"
#include "game/GameSession.h"
#include "game/Laboratory/ElectricityPump.h"
#include "game/Laboratory/Ovitron.h"
#include "game/Laboratory/OvitronConnector.h"
#include "game/Laboratory/Pump.h"
#include "game/Laboratory/PumpTool.h"
#include "game/PNJ/Creature.h"
#include "game/Player/Character.h"
#include "game/Utils/DataManager.h"
#include "support/TestKit.h"

namespace {

using engine::Vector3;

// Runs the real main scene through a whole game session and checks its pumps and machines as
// shipped. Each test gets its own session, started and stepped once by the constructor, and finds
// stations by walking the scene's root objects. Some tests only read the stations' data, while the
// last one places the player on stations and steps the game to play through the first purchase.
class StationsScene : public ::testing::Test {
 protected:
  StationsScene() {
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed
    // start is recorded and execution goes on.
    EXPECT_TRUE(session.Start());
    session.Step();
  }
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> out;
    for (engine::GameObject* root : session.World().RootObjects())
      for (T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
    return out;
  }
  // Returns the first match, or null if no pump has that name. Callers that use the result
  // directly depend on the name being in the scene.
  game::Pump* PumpNamed(const std::string& name) {
    for (game::Pump* p : All<game::Pump>())
      if (p->gameObject->name == name) return p;
    return nullptr;
  }
  game::Ovitron* OvitronNamed(const std::string& name) {
    for (game::Ovitron* o : All<game::Ovitron>())
      if (o->gameObject->name == name) return o;
    return nullptr;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) session.Step();
  }
  // The box's centre is in the holder's local space, so it is transformed to world space first.
  // That keeps the position right for holders that are moved, turned or scaled, or whose box is
  // off centre.
  void StandOn(game::Character* c, engine::Component* holder) {
    auto* box = holder->GetComponent<engine::BoxCollider>();
    c->transform->SetPosition(holder->transform->TransformPoint(box->center) - Vector3(0, 0.5f, 0));
  }

  // Members are built in this order and destroyed in reverse, so the flags and the log capture
  // exist before the session is created and outlive it.
  testkit::BuildFlags flags;
  engine::LogCapture logs;
  // A fixed seed keeps the random draws of a run repeatable.
  game::GameSession session{game::SessionOptions{.seed = 5}};
};

TEST_F(StationsScene, EveryHolderKeepsItsOwnKeyAndTheFirstPricesAreAgreed) {
  EXPECT_EQ(logs.Count(engine::LogLevel::Error, ""), 0);
  // Pumps and machines share one set, so a pump and a machine with the same key fail just as two
  // pumps would.
  std::set<game::Station> keys;
  const auto pumps = All<game::Pump>();
  const auto machines = All<game::Ovitron>();
  EXPECT_EQ(pumps.size(), 12u);
  EXPECT_EQ(machines.size(), 2u);
  for (game::Pump* p : pumps) {
    // This must be fatal, because the next line dereferences the optional key.
    ASSERT_TRUE(p->StoredStation()) << p->gameObject->name;
    EXPECT_TRUE(keys.insert(*p->StoredStation()).second) << p->gameObject->name;
    EXPECT_TRUE(p->pumpTool && p->hoseRope && p->pumpToolTarget) << p->gameObject->name;
  }
  for (game::Ovitron* o : machines) {
    ASSERT_TRUE(o->StoredStation()) << o->gameObject->name;
    EXPECT_TRUE(keys.insert(*o->StoredStation()).second) << o->gameObject->name;
    // Connectors and screens are paired, so a machine needs as many of one as of the other.
    EXPECT_EQ(o->ovitronConnectors.size(), o->ovitronScreens.size());
  }
  EXPECT_EQ(PumpNamed("PumpForce")->cost, 20);
  EXPECT_EQ(OvitronNamed("OvitronV1")->cost, 40);
  EXPECT_EQ(OvitronNamed("OvitronV1")->tCost.Get() != nullptr, true);
}

// The Tesla pumps: their own keys, electric (they zap), and gated like every pump: the force pump always,
// the others once the tutorial is finished.
TEST_F(StationsScene, TeslaPumpsKeepTheTeslaKeysAndOpenAsTheirFacultySays) {
  struct Case {
    const char* name;
    game::Station key;
    bool openBeforeTutorial;
  };
  const Case cases[] = {
      {"TeslaPumpForce", game::Station::TeslaPumpForce, true},
      {"TeslaPumpSpeed", game::Station::TeslaPumpSpeed, false},
      {"TeslaPumpLife", game::Station::TeslaPumpLife, false},
  };
  game::DataManager* data = game::QBBehaviour::DATAMANAGER.Get();
  ASSERT_NE(data, nullptr);
  // The closed gates expected below hold only while the tutorial is unfinished, so a session that
  // starts with it finished must stop the test here.
  ASSERT_FALSE(data->IsTutorialFinished());
  for (const Case& c : cases) {
    game::Pump* p = PumpNamed(c.name);
    ASSERT_NE(p, nullptr) << c.name;
    // A Tesla pump zaps through its ElectricityPump component while its isElectric flag stays
    // false, so that flag alone does not tell which pumps zap.
    EXPECT_TRUE(p->isTesla && !p->isElectric) << c.name;
    EXPECT_EQ(p->StoredStation(), c.key) << c.name;
    EXPECT_NE(p->GetComponent<game::ElectricityPump>(), nullptr) << c.name;
    EXPECT_EQ(p->Gate(), c.openBeforeTutorial) << c.name;
    EXPECT_GT(p->cost, PumpNamed("ElectricPumpLife")->cost) << c.name << " costs more than every electric pump";
  }
  data->SetTutorialFinished();
  // The gates are asked again with no step in between, so they must read the tutorial state live.
  for (const Case& c : cases) EXPECT_TRUE(PumpNamed(c.name)->Gate()) << c.name;
}

TEST_F(StationsScene, HomeSocketsAreFartherApartThanThePickUpReach) {
  game::Character* c = game::Character::Current();
  ASSERT_NE(c, nullptr);
  auto* trigger = c->GetComponent<engine::SphereCollider>();
  ASSERT_NE(trigger, nullptr);
  const auto pumps = All<game::Pump>();
  for (size_t i = 0; i < pumps.size(); ++i)
    for (size_t j = i + 1; j < pumps.size(); ++j) {
      // The player's sphere meets a tool's sphere when their centres are within the sum of the
      // radii. One standing point can reach two tools only if their homes lie within twice that
      // sum. With radii of 1 and 0.25, for instance, the homes must be more than 2.5 apart.
      const float reach = 2 * trigger->radius + 2 * pumps[i]->pumpTool->GetComponent<engine::SphereCollider>()->radius;
      EXPECT_GT(glm::distance(pumps[i]->pumpToolTarget->position(), pumps[j]->pumpToolTarget->position()), reach);
    }
}

// Plays the opening by moving the player from place to place: pay for the pump, pay for the
// machine, fetch the tool, plug it in and wait. Each stage needs the one before it, and the steps
// between give the game time to react.
TEST_F(StationsScene, ANewPlayerBuysTheFirstPumpAndMachineAndGrowsACreature) {
  game::Character* c = game::Character::Current();
  ASSERT_NE(c, nullptr);
  c->AddMoney(100);  // what the first map's coins pay; this unit test skips walking and the coins
  game::Pump* force = PumpNamed("PumpForce");
  game::Ovitron* machine = OvitronNamed("OvitronV1");
  StandOn(c, force);
  Steps(60);
  StandOn(c, machine);
  Steps(90);
  // Both prices are paid in full: 100 - 20 - 40 = 40.
  EXPECT_EQ(c->money, 40);
  EXPECT_TRUE(force->pumpTool->gameObject->activeInHierarchy());
  // Walk to the tool, then to the socket.
  c->transform->SetPosition(force->pumpToolTarget->position() - Vector3(0, 1, 0));
  Steps(10);
  // Fatal, because without the tool in the hand nothing can be plugged and the later checks would
  // mean nothing.
  ASSERT_EQ(c->pumpTool.Get(), force->pumpTool.Get());
  game::OvitronConnector* socket = machine->ovitronConnectors[0].Get();
  c->transform->SetPosition(socket->transform->position() - Vector3(0, 1, 0));
  Steps(10);
  EXPECT_EQ(socket->pump(), force);
  Steps(5);
  EXPECT_TRUE(machine->fetus);
  Steps(600);  // 100 steps of 0.025 s
  EXPECT_FALSE(machine->fetus);
  EXPECT_EQ(All<game::Creature>().size(), 1u);  // a force human, from the creature table
  // The test never unplugs the tool. The machine itself must release the socket and send the tool
  // home when the growth ends.
  EXPECT_TRUE(force->pumpTool->IsAtHome());
  EXPECT_EQ(socket->pump(), nullptr);
}

}  // namespace
