// The fight: its start (arena, positions, wave, floor button, fight view), the re-targeting on every death,
// the win 3 s after the last enemy and the loss at the last creature, one fight at a time, the clean-up that
// also drops a pending win, and arena data that does not fit.
#include "game/FightManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/Random.h"
#include "tests/game/FightWorld.h"

namespace {

using fighttest::FightWorld;
using fighttest::Stats;
using game::Game;

// A fight of n creatures against a wave, playing, started; the order to attack comes after 2 s.
struct Fight {
  explicit Fight(int creatures, std::vector<Stats> wave = {Stats{.life = 60, .force = 6}}, const Stats& own = {}) {
    w.tables->enemyListLevel1.clear();
    for (size_t i = 0; i < wave.size(); ++i)
      w.tables->enemyListLevel1.push_back(w.EnemyTemplate("Enemy" + std::to_string(i), wave[i]));
    w.Playing();
    stacked = w.Stacked(creatures, own);
    w.fights->InitializeFight();
  }
  void Kill(game::Enemy* e) { e->TakeDamage(e->life); }
  void Kill(game::Creature* c) { c->TakeDamage(c->life); }
  FightWorld w;
  std::vector<game::Creature*> stacked;
};

TEST(FightStart, ArenaPositionsWaveButtonAndViewThenTheOrderToAttack) {
  FightWorld w;
  // Two arenas of two start positions each: the creatures beyond them stay on their slots.
  w.fights->fightZones = {w.Arena("First", 2, FightWorld::kEnemyTargets), w.Arena("Second", 2, FightWorld::kEnemyTargets)};
  w.tables->enemyListLevel1 = {w.EnemyTemplate("A", {}), w.EnemyTemplate("B", {}), w.EnemyTemplate("C", {})};
  w.Playing();
  std::vector<game::Creature*> creatures = w.Stacked(3);
  EXPECT_TRUE(w.lab->worldButton->isActive);
  const int poofs = w.Poofs();

  w.fights->InitializeFight();
  EXPECT_TRUE(w.fights->IsFightRunning());
  game::FightZone* only = w.fights->currentFightZone();
  ASSERT_NE(only, nullptr);
  int shown = 0;
  for (const auto& zone : w.fights->fightZones) shown += zone->gameObject->activeSelf();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(only->gameObject->activeSelf());
  EXPECT_EQ(w.fights->creatures, &w.lab->creatures) << "the stack list itself";
  ASSERT_EQ(w.fights->enemies.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    game::Enemy* e = w.fights->enemies[i].Get();
    EXPECT_EQ(e->gameObject->ParentObject(), nullptr) << "at the scene root";
    const engine::Vector3 d = e->transform->position() - only->enemyTargets[i]->position();
    EXPECT_LT(std::hypot(d.x, d.z), 0.01f) << i;
    EXPECT_NEAR(e->transform->eulerAngles().y, 90, 0.5f);
  }
  EXPECT_EQ(w.Poofs() - poofs, 3);
  EXPECT_FALSE(w.lab->worldButton->isActive);
  EXPECT_TRUE(w.hud->bToggleCamera->activeSelf());
  EXPECT_TRUE(w.rig->IsFightCameraEnabled());
  EXPECT_TRUE(w.lab->gate->door);

  w.Seconds(1.05f);
  EXPECT_EQ(creatures[0]->ia->target.Get(), only->playerTargets[0].Get());
  EXPECT_EQ(creatures[1]->ia->target.Get(), only->playerTargets[1].Get());
  EXPECT_EQ(creatures[2]->ia->target.Get(), w.lab->stackList[2].Get()) << "no third start position";
  for (game::Enemy* e : w.Enemies()) EXPECT_EQ(e->currentCreature.Get(), nullptr) << "still until the order";

  w.Seconds(1);
  for (game::Creature* c : creatures) {
    EXPECT_TRUE(c->isInFight);
    EXPECT_NE(c->currentEnemy.Get(), nullptr);
  }
  for (game::Enemy* e : w.Enemies()) EXPECT_NE(e->currentCreature.Get(), nullptr);
  EXPECT_EQ(w.logs.Count(engine::LogLevel::Error, ""), 0) << w.logs.Entries().front().message;
}

TEST(FightEnd, TheLastEnemyWinsThreeSecondsLaterWithTheCreaturesInTheirWinPose) {
  Fight f(2, {Stats{}, Stats{}});
  f.w.Seconds(2.5f);
  const int level = f.w.data->GetLevel();
  f.Kill(f.w.Enemies()[0]);
  EXPECT_FALSE(f.stacked[0]->thirdPersonCharacter->m_Animator->GetBool("Win"));
  f.Kill(f.w.Enemies()[0]);
  for (game::Creature* c : f.stacked) {
    EXPECT_TRUE(c->thirdPersonCharacter->m_Animator->GetBool("Win")) << "at once";
    EXPECT_EQ(c->currentEnemy.Get(), nullptr);
  }
  f.w.Seconds(2.9f);
  EXPECT_EQ(f.w.game->state(), Game::States::Playing);
  EXPECT_TRUE(f.w.fights->IsFightRunning()) << "the 3 s before the win belong to the fight";
  f.w.Seconds(0.2f);
  EXPECT_EQ(f.w.game->state(), Game::States::Win);
  EXPECT_EQ(f.w.data->GetLevel(), level + 1) << "stored";
  EXPECT_FALSE(f.stacked[0]->isInFight) << "no enemy left to pick";
}

TEST(FightEnd, TheLastCreatureLosesAtOnceInsideTheEnemysAttackEvent) {
  Fight f(1, {Stats{.force = 200}});
  f.w.Seconds(2.5f);
  game::Enemy* enemy = f.w.Enemies()[0];
  ASSERT_EQ(enemy->currentCreature.Get(), f.stacked[0]);
  engine::Ref<game::Creature> victim(f.stacked[0]);
  game::Map* mapBefore = f.w.game->map.Get();
  enemy->PunchDamage(1);  // what its attack clip's event does
  EXPECT_EQ(f.w.game->state(), Game::States::Lose);
  EXPECT_NE(f.w.game->map.Get(), mapBefore) << "the map was rebuilt inside the event";
  EXPECT_TRUE(enemy->thirdPersonCharacter->m_Animator->GetBool("Win"));
  EXPECT_TRUE(victim->gameObject->IsDestroyQueued()) << "the death finished after the loss";
  f.w.Step();
  EXPECT_FALSE(victim);
  EXPECT_TRUE(f.w.fights->IsFightRunning()) << "until the lose menu cleans it";
}

TEST(FightRetargeting, EveryDeathReshufflesTheOtherSideAndACreatureDeathBothSides) {
  engine::Random::InitState(21);
  std::vector<Stats> wave(8, Stats{.life = 500});
  Fight f(4, wave, {.life = 500});
  f.w.Seconds(2.5f);
  // Everybody aims at one fighter of the other side; a death elsewhere reshuffles them all the same.
  game::Creature* focus = f.stacked[1];
  game::Enemy* aimed = f.w.Enemies()[1];
  auto aimAll = [&] {
    for (game::Enemy* e : f.w.Enemies()) e->currentCreature = focus;
    for (game::Creature* c : f.stacked)
      if (c && !c->IsDead()) c->currentEnemy = aimed;
  };
  auto targetsOf = [&] {
    std::set<game::Creature*> enemyTargets;
    std::set<game::Enemy*> creatureTargets;
    for (game::Enemy* e : f.w.Enemies()) enemyTargets.insert(e->currentCreature.Get());
    for (game::Creature* c : f.stacked)
      if (c && !c->IsDead()) creatureTargets.insert(c->currentEnemy.Get());
    return std::pair{enemyTargets, creatureTargets};
  };
  aimAll();
  f.Kill(f.w.Enemies()[0]);  // an enemy dies: the creatures re-pick, the enemies keep theirs
  auto [afterEnemy, creaturesAfterEnemy] = targetsOf();
  EXPECT_EQ(afterEnemy, std::set<game::Creature*>{focus});
  EXPECT_GT(creaturesAfterEnemy.size(), 1u);

  aimAll();
  f.Kill(f.stacked[0]);  // a creature dies: both sides re-pick among the living
  f.stacked[0] = nullptr;
  auto [afterCreature, creaturesAfterCreature] = targetsOf();
  EXPECT_GT(afterCreature.size(), 1u);
  EXPECT_GT(creaturesAfterCreature.size(), 1u);
  EXPECT_EQ(afterCreature.count(nullptr), 0u);

  // A creature stacked during the fight joins it at the next death.
  game::Creature* late = f.w.MakeCreature({.life = 500}, {0, 0, 7}, "Late");
  f.w.Seconds(1.1f);
  ASSERT_EQ(f.w.lab->creatures.back().Get(), late);
  EXPECT_FALSE(late->isInFight);
  f.Kill(f.w.Enemies()[0]);
  EXPECT_TRUE(late->isInFight);
  EXPECT_NE(late->currentEnemy.Get(), nullptr);
}

TEST(FightRunning, ASecondStartWhileAFightRunsIsIgnoredUntilTheCleanUp) {
  Fight f(1, {Stats{}, Stats{}});
  f.w.tables->enemyListLevel2 = f.w.tables->enemyListLevel1;  // the level after the win
  f.w.fights->InitializeFight();
  EXPECT_EQ(f.w.fights->enemies.size(), 2u);
  EXPECT_EQ(f.w.logs.Count(engine::LogLevel::Warning, "while a fight runs"), 1);
  f.w.Seconds(2.5f);
  f.Kill(f.w.Enemies()[0]);
  f.Kill(f.w.Enemies()[0]);
  f.w.Seconds(1);
  f.w.lab->worldButton->ReadyButton();  // a creature joined the stack and re-armed the button
  f.w.fights->InitializeFight();
  EXPECT_TRUE(f.w.fights->enemies.empty()) << "no wave during the 3 s before the win";
  f.w.Seconds(2.5f);
  EXPECT_EQ(f.w.game->state(), Game::States::Win);

  f.w.fights->CleanFight();
  EXPECT_FALSE(f.w.fights->IsFightRunning());
  f.w.fights->InitializeFight();
  EXPECT_TRUE(f.w.fights->IsFightRunning());
  EXPECT_EQ(f.w.fights->enemies.size(), 2u);
}

TEST(FightRunning, CleaningUpDuringTheWinDelayDropsTheWinAndEveryFighter) {
  // What going back home during the fight does: the fight ends as the lose menu's retry ends it.
  struct Case {
    const char* what;
    float cleanAt;  // seconds after the start
    bool enemiesDead;
  };
  const Case cases[] = {{"before the order to attack", 0.5f, false},
                        {"while fighting", 3, false},
                        {"during the 3 s before the win", 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fight f(2, {Stats{}});
    f.w.Seconds(c.cleanAt);
    if (c.enemiesDead) f.Kill(f.w.Enemies()[0]);
    std::vector<engine::Ref<game::Creature>> creatures(f.stacked.begin(), f.stacked.end());
    std::vector<engine::Ref<game::Enemy>> enemies;
    for (game::Enemy* e : f.w.Enemies()) enemies.emplace_back(e);
    f.w.fights->CleanFight();
    f.w.lab->CleanLaboratory();
    f.w.game->SetState(Game::States::Home);
    f.w.Step();
    for (const auto& ref : creatures) EXPECT_FALSE(ref);
    for (const auto& ref : enemies) EXPECT_FALSE(ref);
    EXPECT_TRUE(f.w.lab->creatures.empty());
    EXPECT_FALSE(f.w.fights->IsFightRunning());
    // The next level starts and nothing of the old fight reaches it.
    f.w.Playing();
    const int level = f.w.data->GetLevel();
    f.w.Seconds(5);
    EXPECT_EQ(f.w.game->state(), Game::States::Playing);
    EXPECT_EQ(f.w.data->GetLevel(), level);
  }
}

TEST(FightData, AWaveLongerThanTheArenaSpawnsWhatFitsAndNoArenaStartsNoFight) {
  {
    FightWorld w;
    w.fights->fightZones = {w.Arena("Small", 8, 2)};
    w.tables->enemyListLevel1 = {w.EnemyTemplate("A", {}), w.EnemyTemplate("B", {}), w.EnemyTemplate("C", {})};
    w.Playing();
    w.Stacked(1);
    w.fights->InitializeFight();
    EXPECT_EQ(w.fights->enemies.size(), 2u);
    EXPECT_EQ(w.logs.Count(engine::LogLevel::Error, "has 3 enemies but arena 'Small' has 2 enemy positions"), 1);
  }
  {
    FightWorld w;
    w.fights->fightZones.clear();
    w.Playing();
    w.Stacked(1);
    w.fights->InitializeFight();
    EXPECT_FALSE(w.fights->IsFightRunning());
    EXPECT_TRUE(w.fights->enemies.empty());
    EXPECT_TRUE(w.lab->worldButton->isActive) << "nothing of the start ran";
    EXPECT_EQ(w.logs.Count(engine::LogLevel::Error, "has no fightZones"), 1);
  }
}

}  // namespace
