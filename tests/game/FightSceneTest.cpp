// Whole fights in the shipped scene, headless. These are unit tests: they set the stored level and the
// game state by hand, make the creatures of the shipped templates where a growth machine releases them
// (without paying, plugging or growing) and start the fight without the HUD's fight button; the scripted
// player's runs through the menus come with the HUD.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/TemplateAsset.h"
#include "game/FightManager.h"
#include "game/FightZone.h"
#include "game/Game.h"
#include "game/GameSession.h"
#include "game/Laboratory/Laboratory.h"
#include "game/Laboratory/Ovitron.h"
#include "game/Laboratory/WorldButton.h"
#include "game/Map/MapManager.h"
#include "game/Map/Money.h"
#include "game/PNJ/Creature.h"
#include "game/PNJ/Enemy.h"
#include "game/Player/Character.h"
#include "game/Tools/ThirdPersonCharacter.h"
#include "game/Utils/DataManager.h"
#include "support/TestKit.h"

namespace {

using engine::Vector3;
using game::Game;
using game::QBBehaviour;

// The shipped scene at a stored level and capacity, playing.
class SceneFight {
 public:
  SceneFight(int level, int stackLevel, uint64_t seed) {
    session = std::make_unique<game::GameSession>(game::SessionOptions{.seed = seed});
    EXPECT_TRUE(session->Start());
    session->Store().SetInt("LEVEL1", level);
    session->Store().SetInt("STACKLEVEL1", stackLevel);
    session->Step();
    QBBehaviour::GAME->SetState(Game::States::Playing);
  }
  ~SceneFight() { session->Quit(); }

  game::MapManager* maps() const { return QBBehaviour::GAME->currentMapManager.Get(); }
  game::FightManager* fights() const { return maps()->fightManager.Get(); }
  game::Laboratory* lab() const { return maps()->laboratory.Get(); }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) session->Step();
  }
  // Creatures of the named templates, each released at the first growth machine's spawner half a second
  // after the one before.
  std::vector<game::Creature*> Release(const std::vector<std::string>& kinds) {
    game::Ovitron* machine = nullptr;
    for (engine::GameObject* root : session->World().RootObjects())
      for (game::Ovitron* o : root->GetComponentsInChildren<game::Ovitron>(true))
        if (o->gameObject->name == "OvitronV1") machine = o;
    EXPECT_NE(machine, nullptr);
    const Vector3 at = machine ? machine->spawner->position() : Vector3(0);
    const engine::Quaternion turn = machine ? machine->spawner->rotation() : engine::Quaternion(1, 0, 0, 0);
    std::vector<game::Creature*> out;
    for (const std::string& kind : kinds) {
      engine::GameObject* go = session->World().Instantiate(engine::TemplateAsset::Load("Creatures/" + kind), &at, &turn);
      out.push_back(go ? go->GetComponent<game::Creature>() : nullptr);
      Seconds(0.5f);
    }
    return out;
  }
  // Runs until the level is won or lost, at most limit seconds.
  Game::States FightUntilTheEnd(float limit = 120) {
    for (int i = 0; i < static_cast<int>(limit * 60) && QBBehaviour::GAME->state() == Game::States::Playing; ++i)
      session->Step();
    return QBBehaviour::GAME->state();
  }
  int Coins() {
    int n = 0;
    for (engine::GameObject* root : session->World().RootObjects()) n += root->GetComponent<game::Money>() != nullptr;
    return n;
  }

  testkit::BuildFlags flags{false, 0};
  engine::LogCapture logs;
  std::unique_ptr<game::GameSession> session;
};

TEST(SceneFight, ANewPlayersFirstCreatureWalksToTheStackThroughTheGateAndWinsLevelOne) {
  SceneFight s(1, 1, 5);
  std::vector<game::Creature*> released = s.Release({"ForceHuman"});
  ASSERT_NE(released[0], nullptr);
  engine::Ref<game::Creature> creature(released[0]);
  s.Seconds(10);  // some 20 m from the machine at the far side of the room, at 3 m/s
  ASSERT_EQ(s.lab()->creatures.size(), 1u);
  const Vector3 slot = s.lab()->stackList[0]->position();
  EXPECT_LT(glm::distance(creature->transform->position() * Vector3(1, 0, 1), slot * Vector3(1, 0, 1)), 0.6f)
      << "walked to its stack slot";
  EXPECT_TRUE(s.lab()->worldButton->isActive);

  s.fights()->InitializeFight();
  game::FightZone* arena = s.fights()->currentFightZone();
  ASSERT_NE(arena, nullptr);
  ASSERT_EQ(s.fights()->enemies.size(), 1u);
  engine::Ref<game::Enemy> grunt(s.fights()->enemies[0].Get());
  bool throughTheGate = false;
  const int coins = s.Coins();
  int coinsAtDeath = -1;
  for (int i = 0; i < 60 * 60 && s.session && QBBehaviour::GAME->state() == Game::States::Playing; ++i) {
    s.session->Step();
    if (creature) throughTheGate = throughTheGate || creature->transform->position().z < -20;
    if (!grunt && coinsAtDeath < 0) coinsAtDeath = s.Coins();
  }
  EXPECT_TRUE(throughTheGate) << "into the arena";
  EXPECT_EQ(QBBehaviour::GAME->state(), Game::States::Win);
  EXPECT_EQ(QBBehaviour::DATAMANAGER->GetLevel(), 2) << "stored";
  EXPECT_EQ(coinsAtDeath - coins, 5) << "a dead enemy drops five coins";
  ASSERT_TRUE(creature) << "the winner stands in the arena until the clean-up";
  EXPECT_TRUE(creature->thirdPersonCharacter->m_Animator->GetBool("Win"));

  // The coins fly to the player and pay 10 each.
  const int money = game::Character::Current()->money;
  s.Seconds(20);
  EXPECT_EQ(game::Character::Current()->money - money, 50);

  // What the win menu's next button does: the fight and the laboratory are cleaned, home, the next level.
  s.fights()->CleanFight();
  s.lab()->CleanLaboratory();
  QBBehaviour::GAME->SetState(Game::States::Home);
  QBBehaviour::GAME->SetState(Game::States::Playing);
  s.Seconds(0.1f);
  EXPECT_FALSE(creature);
  EXPECT_FALSE(s.fights()->IsFightRunning());
  EXPECT_TRUE(s.lab()->creatures.empty());
  EXPECT_EQ(s.logs.Count(engine::LogLevel::Error, ""), 0) << s.logs.Entries().front().message;
}

TEST(SceneFight, TheWavesAskForMoreUpToLevelThirty) {
  struct Case {
    const char* army;
    int level, stackLevel;
    std::vector<std::string> creatures;
    Game::States end;
  };
  const std::vector<std::string> humans3(3, "ForceHuman");
  const std::vector<std::string> humans5{"ForceHuman", "SpeedHuman", "SpeedHuman", "LifeHuman", "SpeedForceHuman"};
  const std::vector<std::string> dinos6{"ForceDino", "SpeedDino", "SpeedDino", "LifeDino", "LifeDino", "BasicDino"};
  const std::vector<std::string> monsters8{"SpeedMonster", "SpeedMonster", "SpeedMonster", "LifeMonster",
                                           "LifeMonster",  "DinoMonster",  "DinoMonster",  "ForceMonster"};
  const Case cases[] = {
      {"three humans, the first capacity", 8, 1, humans3, Game::States::Win},
      {"three humans", 10, 1, humans3, Game::States::Lose},
      {"five humans", 10, 3, humans5, Game::States::Win},
      {"five humans", 18, 3, humans5, Game::States::Lose},
      {"six dinos", 20, 4, dinos6, Game::States::Win},
      // Six dinos with their skills beat level 30 as well: the waves above 20 need rebalancing against
      // the skills before a loss at level 25 can be asked for again.
      {"eight monsters, the top capacity", 30, 6, monsters8, Game::States::Win},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.army) + " at level " + std::to_string(c.level));
    SceneFight s(c.level, c.stackLevel, 2);
    s.Release(c.creatures);
    s.Seconds(4);
    ASSERT_EQ(s.lab()->creatures.size(), c.creatures.size());
    s.fights()->InitializeFight();
    EXPECT_EQ(s.FightUntilTheEnd(), c.end);
  }
}

}  // namespace
