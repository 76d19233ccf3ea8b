// Enemies: damage and death, the attack events, reach and turns, freezes, skins and pulses.
#include "game/PNJ/Enemy.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Random.h"
#include "fennick/Sound/SoundManager.h"
#include "engine/Tween/TweenSystem.h"
#include "tests/game/PNJ/FightFixture.h"

namespace {

using fighttest::FightTest;
using fighttest::GameObject;
using fighttest::Vector3;

// Adds nothing to the fixture but its own suite name; googletest builds a fresh fixture, and so a
// fresh world, for each test.
class EnemyTest : public FightTest {};

TEST_F(EnemyTest, DamageChangesLifeBarAndLabelAndKillsAtZero) {
  struct Case {
    int life, damage;
    int after;
    float bar;
    bool dies;
  };
  // The bar shows life over initial life, held between 0 and 1: 70 / 100 gives 0.7, 120 / 100
  // stays at 1 and -50 / 40 stays at 0. Life itself and the label are not held back.
  const Case cases[] = {
      {100, 30, 70, 0.7f, false},
      {100, -20, 120, 1.0f, false},  // heals past the initial life; the bar stays full
      {40, 40, 0, 0.0f, true},       // exactly 0 kills
      {40, 90, -50, 0.0f, true},
  };
  for (const Case& c : cases) {
    game::Enemy* enemy = MakeEnemy(c.life);
    Step();
    EXPECT_EQ(enemy->TakeDamage(c.damage), c.dies) << c.life << " - " << c.damage;
    EXPECT_EQ(enemy->life, c.after);
    EXPECT_FLOAT_EQ(enemy->sliderLife->value(), c.bar) << c.life << " - " << c.damage;
    EXPECT_EQ(enemy->tLifeQuantity->text, std::to_string(c.after));
    EXPECT_EQ(enemy->gameObject->IsDestroyQueued(), c.dies);
  }
}

TEST_F(EnemyTest, AnInitialLifeOfZeroShowsAnEmptyBar) {
  game::Enemy* enemy = MakeEnemy(0);
  Step();
  EXPECT_EQ(enemy->initialLife, 0);
  // Negative damage heals, 0 - (-5) = 5, but with an initial life of 0 there is no fraction to
  // show and the bar stays empty.
  enemy->TakeDamage(-5);  // healed back to 5 over an initial life of 0
  EXPECT_EQ(enemy->life, 5);
  EXPECT_FLOAT_EQ(enemy->sliderLife->value(), 0.0f);
}

TEST_F(EnemyTest, TwoLethalHitsInOneFrameDieOnce) {
  game::Enemy* enemy = MakeEnemy(10);
  // A second enemy that nobody hits, so the list should go from two to one and the fight is not
  // emptied by the death.
  MakeEnemy(50);
  Step();
  EXPECT_TRUE(enemy->TakeDamage(10));
  EXPECT_FALSE(enemy->TakeDamage(10)) << "the second hit lands on a dead enemy";
  EXPECT_EQ(enemy->life, 0) << "damage after death is ignored";
  EXPECT_EQ(Coins(), 5);
  EXPECT_EQ(fight->enemies.size(), 1u) << "removed from the fight once";
  // Two more frames take the enemy through its destruction, so a coin or sound added late by the
  // death would show up in the counts.
  Step(2);
  EXPECT_EQ(Coins(), 5) << "five coins, not ten";
  EXPECT_EQ(Sounds("Poof"), 1);
}

TEST_F(EnemyTest, AttackEventsHitTheTargetWhereverItStands) {
  struct Case {
    int factor;
    int damage;
  };
  // Damage is factor times force, here 0 x 5, 1 x 5 and 3 x 5. For an enemy the factor 0 stays 0.
  for (const Case& c : {Case{0, 0}, Case{1, 5}, Case{3, 15}}) {
    game::Enemy* enemy = MakeEnemy(EnemySpec{.force = 5});
    // 40 units away against a default reach of 2: the attack event does not test the distance.
    game::Creature* far = MakeCreature(100, Vector3(0, 0, 40));
    Step();
    enemy->currentCreature = far;
    enemy->PunchDamage(c.factor);
    EXPECT_EQ(far->life, 100 - c.damage) << "factor " << c.factor;
  }
  // Three events, three kicks: the event with factor 0 deals no damage but is still heard. The two
  // clips are summed because either may be the one played.
  EXPECT_EQ(Sounds("Kick1") + Sounds("Kick2"), 3);
}

TEST_F(EnemyTest, ACreatureWhoseDestructionIsQueuedIsNoTarget) {
  game::Enemy* enemy = MakeEnemy(EnemySpec{.distanceToFight = 5});
  game::Creature* creature = MakeCreature(100, Vector3(0, 0, 1));
  Step();
  enemy->currentCreature = creature;
  EXPECT_TRUE(enemy->CanAttackCreature());
  // The creature is in reach before and after this call, so the queued destruction alone turns the
  // answer to false.
  world.Destroy(creature->gameObject);
  EXPECT_FALSE(enemy->CanAttackCreature());
  enemy->PunchDamage(1);
  EXPECT_EQ(creature->life, 100);
  EXPECT_EQ(Sounds("Kick1") + Sounds("Kick2"), 0);
}

TEST_F(EnemyTest, AttacksWithinReachAndTurnsWithOneTurnAtATime) {
  game::Enemy* enemy = MakeEnemy(EnemySpec{.distanceToFight = 2, .faculty = game::FacultyType::Life});
  game::Creature* creature = MakeCreature(100, Vector3(3, 0, 0));
  Step();
  enemy->currentCreature = creature;
  Step(5);
  EXPECT_FALSE(enemy->thirdPersonCharacter->IsAttackAnime()) << "3 units away, reach 2";
  // Exactly the reach of 2, which counts as within it.
  creature->transform->SetPosition(Vector3(2, 0, 0));
  // The tween count before the creature is in reach is the baseline. Thirty steps of turning may
  // add at most one running tween; turns that piled up would add more.
  const int before = engine::TweenSystem::Of(world).ActiveCount();
  Step(30);
  EXPECT_EQ(enemy->thirdPersonCharacter->m_Fight, 2.0f) << "Life's attack value";
  EXPECT_LE(engine::TweenSystem::Of(world).ActiveCount(), before + 1) << "each step's turn kills the previous one";
  Step(30);
  // The creature stands on the positive x axis, so a finished turn gives a forward x of 1.
  EXPECT_NEAR(enemy->transform->forward().x, 1.0f, 1e-3f) << "turned toward the creature";
}

TEST_F(EnemyTest, GoToFightTakesARandomCreatureOrKeepsItsTarget) {
  game::Enemy* enemy = MakeEnemy(100);
  Step();
  enemy->GoToFight();
  EXPECT_EQ(enemy->currentCreature.Get(), nullptr) << "no creature yet";
  game::Creature* creature = MakeCreature(100);
  enemy->GoToFight();
  EXPECT_EQ(enemy->currentCreature.Get(), creature);
  EXPECT_EQ(enemy->ia->target.Get(), creature->transform);
  // This empties the list the fight picks from, but the creature itself lives on, so the enemy's
  // target is still valid.
  creatures.clear();
  enemy->GoToFight();
  EXPECT_EQ(enemy->currentCreature.Get(), creature) << "none to pick: the target stays";
}

// The second freeze comes at 2.5 s. At 2.95 s the enemy is still frozen and at 3.05 s it is free,
// because the time already spent is kept; a restarted count would have lasted until 5.5 s.
TEST_F(EnemyTest, ASecondFreezeReplacesTheLimitButNotTheTimeSpent) {
  game::Enemy* enemy = MakeEnemy(100);
  Step();
  enemy->SetFreeze(3);
  Seconds(2.5f);
  EXPECT_TRUE(enemy->_isFreeze);
  enemy->SetFreeze(3);
  Seconds(0.45f);
  EXPECT_TRUE(enemy->_isFreeze);
  Seconds(0.1f);
  EXPECT_FALSE(enemy->_isFreeze) << "thawed 3 s after the first freeze";
}

TEST_F(EnemyTest, FreezeTimeStandsStillAtTimeScaleZero) {
  game::Enemy* enemy = MakeEnemy(100);
  Step();
  enemy->SetFreeze(1);
  // The frames keep coming at the same rate, but the freeze counts scaled time, so five seconds of
  // them add nothing to it.
  world.Clock().timeScale = 0;
  Seconds(5);
  EXPECT_TRUE(enemy->_isFreeze);
  world.Clock().timeScale = 1;
  Seconds(1.05f);
  EXPECT_FALSE(enemy->_isFreeze);
}

TEST_F(EnemyTest, AThawAttacksARandomCreatureAtOnceOrOnlyRestoresTheSkin) {
  game::Enemy* enemy = MakeEnemy(100);
  game::Creature* walkTarget = MakeCreature(100, Vector3(0, 0, 30));
  Step();
  // Gives the enemy a target first, so that the freeze has one to drop.
  enemy->GoToFight();
  enemy->SetFreeze(1);
  EXPECT_EQ(enemy->currentCreature.Get(), nullptr) << "the freeze drops the target";
  EXPECT_FALSE(enemy->thirdPersonCharacter->IsAttackAnime());
  Seconds(1.05f);
  EXPECT_EQ(enemy->currentCreature.Get(), walkTarget) << "attacked 30 units away, without a reach test";
  EXPECT_TRUE(enemy->thirdPersonCharacter->IsAttackAnime());
  EXPECT_EQ(enemy->ia->target.Get(), walkTarget->transform);

  // With the list empty the thaw has nobody to pick, which leaves the restored skin as its visible
  // effect.
  creatures.clear();
  enemy->SetFreeze(1);
  Seconds(1.05f);
  EXPECT_FALSE(enemy->_isFreeze);
  EXPECT_EQ(enemy->currentCreature.Get(), nullptr) << "no creature left: the thaw attacks nothing";
  EXPECT_EQ(enemy->skinnedMeshRenderer->DrawnMaterial(0)->color, normal.color);
}

TEST_F(EnemyTest, AFrozenEnemyGivenANewTargetAttacksItWithinReachFrozenSkinAndAll) {
  game::Enemy* enemy = MakeEnemy(EnemySpec{.distanceToFight = 2});
  Step();
  enemy->SetFreeze(3);
  // Made after the freeze has dropped any target, and placed 1.5 units away, inside the reach of
  // 2.
  game::Creature* near = MakeCreature(100, Vector3(0, 0, 1.5f));
  // A freeze does not bar the enemy from taking a new target, and having one in reach is enough to
  // start the attack. The freeze flag and skin stay until the time runs out.
  enemy->GoToFight();  // the re-pick after a creature's death
  Seconds(0.2f);
  EXPECT_TRUE(enemy->_isFreeze);
  EXPECT_TRUE(enemy->thirdPersonCharacter->IsAttackAnime());
  EXPECT_EQ(enemy->currentCreature.Get(), near);
  EXPECT_EQ(enemy->skinnedMeshRenderer->DrawnMaterial(0)->color, frozen.color);
}

TEST_F(EnemyTest, SkinsAndTheRedFlashUseTheRenderersOwnCopy) {
  game::Enemy* enemy = MakeEnemy(100);
  Step();
  // Copies of the colours, not references, so a flash or skin swap that wrote to the shared
  // materials would be noticed.
  const engine::Color normalColor = normal.color, frozenColor = frozen.color;
  enemy->SetFreeze(3);
  engine::SkinnedMeshRenderer* skin = enemy->skinnedMeshRenderer.Get();
  EXPECT_TRUE(skin->HasOwnMaterial(0));
  EXPECT_EQ(skin->DrawnMaterial(0)->color, frozenColor);
  enemy->TakeDamage(1);
  Seconds(0.2f);
  EXPECT_GT(skin->DrawnMaterial(0)->color.r, frozenColor.r) << "flashing red";
  EXPECT_EQ(frozen.color, frozenColor) << "the shared frozen skin is untouched";
  // 3.2 s after the freeze in all: the thaw at 3 s has put the normal skin back and the flash has
  // faded.
  Seconds(3);
  EXPECT_EQ(skin->DrawnMaterial(0)->color, normalColor);
  EXPECT_EQ(normal.color, normalColor) << "the shared normal skin is untouched";
  EXPECT_EQ(skin->DrawnMaterial(1)->color, legs.color) << "the other slot keeps its skin";

  enemy->skinnedMeshRenderer = nullptr;
  enemy->SetFreeze(1);  // without a renderer the skin swap does nothing
  enemy->TakeDamage(1);
  // Two hits of 1 from 100: the second one lands although there is no renderer left to flash.
  EXPECT_EQ(enemy->life, 98);
}

// With a force of 2 the throw may reach 2 x 2 = 4 units on either axis. The landing is random, so
// several fixed seeds are tried and a failure can be repeated.
TEST_F(EnemyTest, APulseLandsWithinTwiceItsForceOnEachHorizontalAxis) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    engine::Random::InitState(seed);
    game::Enemy* enemy = MakeEnemy(100, Vector3(10, 0, 10));
    Step();
    enemy->SetPulse(2);
    Seconds(0.5f);
    EXPECT_GT(enemy->transform->position().y, 0.5f) << "in the air halfway";
    // 1.1 s after the pulse the flight is over, and the height is back at exactly 0.
    Seconds(0.6f);
    const Vector3 at = enemy->transform->position();
    EXPECT_LE(std::abs(at.x - 10), 4.0f);
    EXPECT_LE(std::abs(at.z - 10), 4.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
  }
}

TEST_F(EnemyTest, APulseOnTheMeshIsNotPulledBackAndLandsOnTheMesh) {
  // A 6 x 6 floor: a throw of up to 4 units from its centre may land past its edge.
  GameObject* surface = world.CreateGameObject("Surface");
  surface->AddComponent<engine::NavMeshSurface>();
  GameObject* floor = world.CreateGameObject("Floor", surface->transform());
  floor->transform()->SetPosition(Vector3(0, -0.1f, 0));
  // 0.2 thick and centred 0.1 below the origin, so the top is at y = 0 and the edges lie at 3 on x
  // and z.
  floor->AddComponent<engine::BoxCollider>()->size = Vector3(6, 0.2f, 6);
  int outside = 0;
  for (uint64_t seed = 1; seed <= 16; ++seed) {
    game::Enemy* enemy = MakeEnemy(100);
    auto* agent = enemy->gameObject->AddComponent<engine::NavMeshAgent>();
    agent->radius = 0.3f;
    Step(5);
    ASSERT_TRUE(agent->isOnNavMesh());
    engine::Random::InitState(seed);
    enemy->SetPulse(2);
    Seconds(0.5f);
    EXPECT_GT(enemy->transform->position().y, 0.5f) << "in the air halfway, agent and all";
    Seconds(0.6f);
    const Vector3 at = enemy->transform->position();
    EXPECT_TRUE(agent->isOnNavMesh()) << "seed " << seed;
    EXPECT_LE(std::abs(at.x), 3.0f) << "seed " << seed;
    EXPECT_LE(std::abs(at.z), 3.0f) << "seed " << seed;
    EXPECT_NEAR(at.y, 0.0f, 0.15f) << "on the mesh (baked a voxel above the floor), seed " << seed;
    // Setting the same seed again and drawing two numbers from the same range of -4 to 4 repeats
    // the throw's own draws, which tells where it was aimed. This holds as long as SetPulse takes
    // its two offsets first and from that range.
    engine::Random::InitState(seed);
    const float a = engine::Random::Range(-4.0f, 4.0f), b = engine::Random::Range(-4.0f, 4.0f);
    // 3.3 is the floor's edge at 3 plus the agent's radius of 0.3, so a throw counts as outside
    // when it was aimed clearly past the edge.
    if (std::abs(a) > 3.3f || std::abs(b) > 3.3f) ++outside;
    world.Destroy(enemy->gameObject);
    Step();
  }
  // Without one such throw the landing checks above would pass without having tested the edge.
  EXPECT_GT(outside, 0) << "some throws went past the floor's edge";
}

TEST_F(EnemyTest, DeathDropsCoinsAtTheEnemyAndItsPoofOutlivesIt) {
  game::Enemy* enemy = MakeEnemy(10, Vector3(4, 0, 2));
  Step();
  // The name is built while the enemy exists, since its instance id is part of it and the enemy is
  // gone after the next step.
  const std::string pair = "Poof" + std::to_string(enemy->GetInstanceID());
  enemy->TakeDamage(10);
  EXPECT_EQ(Coins(), 5);
  EXPECT_EQ(Roots("PoofFx"), 0) << "effects go under the trash container";
  // Roots looks at root objects, so the poof is found through the trash container instead, at the
  // place where the enemy died.
  EXPECT_EQ(game->trash->childCount(), 1);
  EXPECT_EQ(game->trash->GetChild(0)->position(), Vector3(4, 0, 2));
  Step();
  EXPECT_EQ(Sounds("Poof"), 1);
  EXPECT_NE(fennick::QBManager::instance->soundManager()->GetEffectAudioSource(pair), nullptr)
      << "the death sound is not destroyed with the enemy";
}

TEST_F(EnemyTest, ATemplateWithoutMotorOrSteeringIsLoggedByName) {
  // Created inactive, so the missing parts are looked for and logged when SetActive runs, with the
  // fields already filled in.
  GameObject* root = world.CreateGameObject("Brute", nullptr, false);
  auto* enemy = root->AddComponent<game::Enemy>();
  enemy->life = 30;
  root->SetActive(true);
  EXPECT_TRUE(logs.Contains("Enemy 'Brute' has no thirdPersonCharacter"));
  EXPECT_TRUE(logs.Contains("Enemy 'Brute' has no ia"));
  Step(3);
  // Shorter than one frame of about 0.017 s, so the thaw also runs within the next steps, and it
  // too has to cope without motor or steering.
  enemy->SetFreeze(0.01f);
  enemy->GoToFight();
  enemy->SetAnimationWin();
  Step(3);
  EXPECT_TRUE(enemy->TakeDamage(30));
}

}  // namespace
