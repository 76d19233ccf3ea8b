// The player's fighters: the stack hand-over and its speeds, damage and heals, the attack events of both
// sides, targets handed over or picked, and a death that happens once however many hits land in its frame.
#include "game/PNJ/Creature.h"

#include <gtest/gtest.h>

#include "engine/Animation/Animator.h"
#include "game/PNJ/Titan.h"
#include "tests/game/FightWorld.h"

namespace {

using fighttest::FightWorld;
using fighttest::Stats;

float AnimatorSpeed(game::Creature* c) { return c->GetComponent<engine::Animator>()->speed; }

TEST(CreatureHandOver, TakesTheNextSlotOneSecondAfterItsStartAndTheSurplusIdlesInTheTrash) {
  FightWorld w;
  // One fighter more than there are slots, so the last one born finds the stack full.
  std::vector<game::Creature*> born = w.Stacked(FightWorld::kSlots + 1);
  ASSERT_EQ(w.lab->creatures.size(), static_cast<size_t>(FightWorld::kSlots));
  for (int i = 0; i < FightWorld::kSlots; ++i) {
    EXPECT_EQ(w.lab->creatures[i].Get(), born[i]);
    EXPECT_EQ(born[i]->ia->target.Get(), w.lab->stackList[i].Get()) << i;
  }
  game::Creature* surplus = born.back();
  ASSERT_EQ(w.lab->trashCreatures.size(), 1u);
  EXPECT_EQ(w.lab->trashCreatures[0].Get(), surplus);
  EXPECT_EQ(surplus->ia->target.Get(), nullptr) << "walks nowhere";
  EXPECT_TRUE(w.lab->worldButton->isActive);
  // Three seconds cover the one-second wait before the hand-over and the walk to the slot; the
  // walk may end up to half a unit off on either axis.
  w.Seconds(3);
  EXPECT_NEAR(born[0]->transform->position().x, w.lab->stackList[0]->position().x, 0.5f);
  EXPECT_NEAR(born[0]->transform->position().z, w.lab->stackList[0]->position().z, 0.5f);

  w.Playing();
  w.fights->InitializeFight();
  w.Seconds(3);
  EXPECT_FALSE(surplus->isInFight) << "a trash creature never fights";
  EXPECT_TRUE(born[0]->isInFight);
}

TEST(CreatureHandOver, SpeedsByKindDuringTheFirstSecond) {
  // speed / 4 is an integer division: a speed of 3 runs the animator at 0 until the hand-over.
  struct Case {
    const char* what;
    bool autoGoToFight, titan;
    int speed;
    float animatorSpeed;  // half a second after the start
    bool handedOver;      // on the stack after 1.1 s
  };
  // Worked through the division: 6 / 4 gives 1, 3 / 4 gives 0 and the titan's 5 / 4 gives 1, while
  // the auto fighter runs its animator at the undivided 6.
  const Case cases[] = {
      {"auto", true, false, 6, 6, true},
      {"not auto", false, false, 6, 1, true},
      {"not auto, slow", false, false, 3, 0, true},
      {"titan", false, true, 5, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FightWorld w;
    engine::GameObject* go = w.world->Instantiate(
        w.FighterTemplate("Creature", "Fighter", {.speed = c.speed, .autoGoToFight = c.autoGoToFight}), nullptr, nullptr);
    // The titan part is added after Instantiate but before the first step, and it is enough to
    // keep the creature off the stack.
    if (c.titan) go->AddComponent<game::Titan>();
    auto* creature = go->GetComponent<game::Creature>();
    w.Seconds(0.5f);
    EXPECT_EQ(AnimatorSpeed(creature), c.animatorSpeed);
    // 0.5 s and 0.6 s make 1.1 s, so the two readings fall on either side of the hand-over at one
    // second.
    w.Seconds(0.6f);
    EXPECT_EQ(w.lab->creatures.size(), c.handedOver ? 1u : 0u);
    // The walking speed is the full speed in each case; the division slows the animator, not the
    // agent.
    EXPECT_EQ(creature->ia->navMeshAgent->speed, static_cast<float>(c.speed));
  }
}

TEST(CreatureLife, DamageHealsAboveTheStartKillsAtZeroAndAnEmptyStartShowsAnEmptyBar) {
  struct Case {
    const char* what;
    int life;
    std::vector<int> hits;
    int lifeAfter;
    bool dead;
  };
  // Damage is subtracted, so a negative hit heals: 100 - (-20) = 120. Life is not clamped at
  // either end, as 50 - 80 = -30 shows, and death comes at 0 or below.
  const Case cases[] = {
      {"a heal at full life", 100, {-20}, 120, false},
      {"to exactly 0", 100, {30, 70}, 0, true},
      {"below 0", 50, {80}, -30, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FightWorld w;
    game::Creature* creature = w.MakeCreature({.life = c.life});
    auto* bar = w.world->CreateGameObject("Bar")->AddComponent<engine::ui::Slider>();
    auto* label = w.world->CreateGameObject("Label")->AddComponent<engine::ui::Text>();
    creature->sliderLife = bar;
    creature->tLifeQuantity = label;
    w.Step();
    for (int damage : c.hits) creature->TakeDamage(damage);
    EXPECT_EQ(creature->life, c.lifeAfter);
    // The starting life is kept apart from the current one: after the heal it is still 100 while
    // life is 120.
    EXPECT_EQ(creature->initialLife, c.life);
    EXPECT_EQ(label->text, std::to_string(c.lifeAfter));
    EXPECT_EQ(creature->IsDead(), c.dead);
    // Death queues the destruction and no step has run since the hits, so the creature's fields
    // can still be read here.
    EXPECT_EQ(creature->gameObject->IsDestroyQueued(), c.dead);
  }
  FightWorld w;
  game::Creature* empty = w.MakeCreature({.life = 0});
  auto* bar = w.world->CreateGameObject("Bar")->AddComponent<engine::ui::Slider>();
  empty->sliderLife = bar;
  w.Step();
  EXPECT_EQ(empty->initialLife, 0);
  EXPECT_EQ(bar->value(), 0) << "no division by an initial life of 0";
}

// Both sides start at 500, far above the largest hit of 3 x 10 = 30, so nobody dies and the life
// lost equals the damage dealt.
TEST(AttackEvents, DamageByFactorOnEitherSide) {
  // A creature's factor 0 counts as 1; an enemy's deals nothing.
  struct Case {
    int factor;
    int creatureDeals, enemyDeals;  // with force 10 on both sides
  };
  const Case cases[] = {{0, 10, 0}, {1, 10, 10}, {3, 30, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    FightWorld w;
    game::Creature* creature = w.MakeCreature({.life = 500, .force = 10});
    game::Enemy* enemy = w.MakeEnemy({.life = 500, .force = 10});
    w.Step();
    // The targets are set by hand, so the outcome depends on the factor alone and not on who the
    // fight would have picked.
    creature->currentEnemy = enemy;
    enemy->currentCreature = creature;
    creature->PunchDamage(c.factor);
    enemy->PunchDamage(c.factor);
    EXPECT_EQ(500 - enemy->life, c.creatureDeals);
    EXPECT_EQ(500 - creature->life, c.enemyDeals);
  }
}

TEST(AttackEvents, HitNothingWithoutALiveTarget) {
  FightWorld w;
  game::Creature* creature = w.MakeCreature({.force = 10});
  game::Enemy* enemy = w.MakeEnemy({.life = 100});
  w.Step();
  creature->currentEnemy = enemy;
  // The pointer stays valid because the object goes at the end of the frame and no step follows,
  // which lets the test read the enemy's life after the punch.
  w.world->Destroy(enemy->gameObject);  // queued: not a target any more
  creature->PunchDamage(1);
  EXPECT_EQ(enemy->life, 100);
}

TEST(CreatureTargets, AHandedTargetIsAttackedAtOnceAtAnyDistanceAPickedOneOnlyWithinReach) {
  FightWorld w;
  w.Playing();
  // A reach of 2 is well below the distance of more than 10 checked further down, so an attack at
  // that distance cannot be due to reach.
  std::vector<game::Creature*> creatures = w.Stacked(1, {.force = 10, .reach = 2});
  game::Creature* creature = creatures[0];
  w.fights->InitializeFight();
  w.Seconds(0.5f);
  ASSERT_EQ(w.Enemies().size(), 1u);
  game::Enemy* far = w.Enemies()[0];

  // The order to attack hands it the far enemy: its attack animation starts in the same frame's late step.
  w.fights->CreaturesGoToFight();
  EXPECT_EQ(creature->currentEnemy.Get(), far);
  w.Step();
  EXPECT_TRUE(creature->thirdPersonCharacter->IsAttackAnime());
  EXPECT_GT(glm::distance(creature->transform->position(), far->transform->position()), 10);
  const int before = far->life;
  creature->PunchDamage(1);
  EXPECT_EQ(before - far->life, 10) << "an attack event hits the target wherever it stands";

  // Without a target it picks one for itself, and attacks only within reach.
  creature->StopAttackMode();
  w.Step();
  EXPECT_EQ(creature->currentEnemy.Get(), far) << "picked in the late step";
  EXPECT_FALSE(creature->thirdPersonCharacter->IsAttackAnime()) << "out of reach";
  // The picked target is dropped again, so that the pick and its reach test are made afresh from
  // the new place.
  creature->StopAttackMode();
  // Warp puts the agent 1.5 units from the enemy, inside the reach of 2.
  creature->ia->navMeshAgent->Warp(far->transform->position() + engine::Vector3(1.5f, 0, 0));
  w.Step();
  EXPECT_TRUE(creature->thirdPersonCharacter->IsAttackAnime());
}

TEST(FighterDeath, HitsAfterTheKillingOneInTheSameFrameChangeNothingOnEitherSide) {
  FightWorld w;
  w.Playing();
  // Force and life are matched so that one punch kills: a creature's 60 against a grunt's 60, a
  // grunt's 100 against a creature's 100. Two fighters on each side leave a survivor, so the fight
  // goes on after a death.
  std::vector<game::Creature*> creatures = w.Stacked(2, {.life = 100, .force = 60});
  w.tables->enemyListLevel1 = {w.EnemyTemplate("Grunt", {.life = 60, .force = 100}),
                               w.EnemyTemplate("Grunt", {.life = 60, .force = 100})};
  w.fights->InitializeFight();
  w.Seconds(2.5f);  // after the order to attack
  ASSERT_EQ(w.Enemies().size(), 2u);
  game::Enemy* victim = w.Enemies()[0];
  // Counted before the kill, so that the check further down sees just the coins this death
  // dropped.
  const int coins = w.Coins();
  creatures[0]->currentEnemy = victim;
  creatures[0]->PunchDamage(1);
  ASSERT_TRUE(victim->gameObject->IsDestroyQueued()) << "killed";
  creatures[1]->currentEnemy = victim;  // a target kept from before the kill
  creatures[1]->PunchDamage(1);         // is dying: no hit
  EXPECT_FALSE(victim->TakeDamage(30)) << "a skill's hit on the dying enemy kills nothing more";
  // Life stops at 60 - 60 = 0. Had the second punch and the skill's 30 counted, it would read -90.
  EXPECT_EQ(victim->life, 0) << "damage after death is ignored";
  EXPECT_EQ(w.Coins() - coins, 5) << "five coins, not ten";
  EXPECT_EQ(w.fights->enemies.size(), 1u);
  // Twenty draws, because a single one could return the other enemy by luck.
  for (int i = 0; i < 20; ++i) EXPECT_NE(w.fights->GetEnemyTarget(), victim) << "a dying enemy is not a target";

  game::Creature* dying = creatures[0];
  game::Enemy* killer = w.Enemies()[0];
  killer->currentCreature = dying;
  killer->PunchDamage(1);
  ASSERT_TRUE(dying->IsDead());
  // The target is set again to put the killer in the position of a fighter that still holds a
  // creature killed earlier in the frame.
  killer->currentCreature = dying;
  killer->PunchDamage(1);
  dying->TakeDamage(30);
  EXPECT_EQ(dying->life, 0);
  ASSERT_EQ(w.lab->creatures.size(), 1u);
  EXPECT_EQ(w.lab->creatures[0].Get(), creatures[1]);
  EXPECT_EQ(w.game->state(), game::Game::States::Playing) << "one death, one removal: the survivor fights on";
  for (int i = 0; i < 20; ++i) EXPECT_NE(w.fights->GetCreatureTarget(), dying) << "a dying creature is not a target";
  // The Ref has to be taken while the creature still exists; after the step it tests false,
  // whereas the raw pointer would dangle.
  engine::Ref<game::Creature> gone(dying);
  w.Step();
  EXPECT_FALSE(gone) << "destroyed at the end of the frame";
}

}  // namespace
