// Skills: the gauge's timing, the seven skills on the fight's lists, meteors and ice that outlive their
// caster, and skills whose effect templates are missing.
#include "game/PNJ/SkillManager.h"

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "tests/game/PNJ/FightFixture.h"

namespace {

using fighttest::FightTest;
using fighttest::GameObject;
using fighttest::Vector3;
using game::SkillType;

// Puts enemies, allies and a caster on the fight's lists, triggers a skill and compares lives,
// freezes, root effect copies and sounds at chosen moments. Most tests call EnableSkill directly
// and so bypass the gauge; the last two let the gauge fire it. A caster needs one frame before its
// skill is used, which Fire provides. Delayed results are checked just before and just after they
// are due, so a change to a skill's timing shows up as a failure here.
class SkillManagerTest : public FightTest {
 protected:
  // Fires the caster's skill once its first frame ran.
  void Fire(game::SkillManager* caster) {
    Step();
    caster->EnableSkill();
  }
};

// The expected shares are 10 heal and 20 damage divided by the count and rounded down. Three
// meteors give 3 and 6 each, so a whole shower deals 18 damage, not 20.
TEST_F(SkillManagerTest, ShowerLandingsDivideHealAndDamageByTheMeteorCount) {
  struct Case {
    int n;
    int heal, damage;
  };
  for (const Case& c : {Case{2, 5, 10}, Case{3, 3, 6}, Case{4, 2, 5}, Case{5, 2, 4}}) {
    for (SkillType type : {SkillType::HealMeteorite, SkillType::FreezeHeal}) {
      const game::SkillManager::Landing l = game::SkillManager::MeteorLanding(type, c.n);
      EXPECT_EQ(l.heal, c.heal) << c.n;
      EXPECT_EQ(l.damage, c.damage) << c.n;
    }
    // This shower shares out the same damage but heals nobody, and its landing freezes.
    const game::SkillManager::Landing f = game::SkillManager::MeteorLanding(SkillType::FreezeMeteorite, c.n);
    EXPECT_EQ(f.heal, 0);
    EXPECT_EQ(f.damage, c.damage);
    EXPECT_TRUE(f.freeze);
  }
  // A lone meteor has a damage of its own, 40, outside the shared 20.
  EXPECT_EQ(game::SkillManager::MeteorLanding(SkillType::Meteorite, 1).damage, 40);
  EXPECT_EQ(game::SkillManager::MeteorLanding(SkillType::FreezeHeal, 2).sound, "PowerLife");
}

// The meteor count is random, so the test seeds the generator, makes the same draw itself and then
// seeds again for the skill. This holds only while the count is the first number EnableSkill
// draws.
TEST_F(SkillManagerTest, ShowersHitEverySurvivorOncePerMeteor) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    for (SkillType type : {SkillType::HealMeteorite, SkillType::FreezeMeteorite, SkillType::FreezeHeal}) {
      engine::Random::InitState(seed);
      const int n = engine::Random::Range(2, 6);  // the shower's first draw
      // A shower deals at most 20 in total, so this enemy survives and its life shows the full
      // sum.
      game::Enemy* enemy = MakeEnemy(1000);
      game::Creature* ally = MakeCreature(50);
      game::SkillManager* caster = MakeCaster(type);
      Step();
      // Seeded again right before the cast, because creating the fighters and running a frame may
      // have used up random numbers.
      engine::Random::InitState(seed);
      caster->EnableSkill();
      EXPECT_EQ(Roots(type == SkillType::HealMeteorite   ? "ForceLifePowerFx"
                      : type == SkillType::FreezeMeteorite ? "ForceSpeedPowerFx"
                                                           : "SpeedLifePowerFx"),
                n)
          << "one falling copy per meteor";
      const game::SkillManager::Landing l = game::SkillManager::MeteorLanding(type, n);
      // The two waits stop at 0.9 s and 1.1 s, on either side of the landing at 1 s.
      Seconds(0.9f);
      EXPECT_EQ(enemy->life, 1000) << "not landed yet";
      Seconds(0.2f);
      // With three meteors the enemy ends at 1000 - 3 * 6 = 982, and an ally under a healing
      // shower at 50 + 3 * 3 = 59.
      EXPECT_EQ(enemy->life, 1000 - n * l.damage) << "seed " << seed;
      EXPECT_EQ(ally->life, 50 + n * l.heal);
      EXPECT_EQ(enemy->_isFreeze, l.freeze);
      // Emptying both lists keeps this round's fighters from being targets of the next round's
      // skill.
      fight->enemies.clear();
      creatures.clear();
    }
  }
}

TEST_F(SkillManagerTest, AMeteorLandsAfterOneSecondOnEveryEnemyOnce) {
  // Held by a Ref because this enemy dies and is destroyed during the test; the other two survive
  // the 40 damage, so plain pointers will do.
  engine::Ref<game::Enemy> a = MakeEnemy(30);
  game::Enemy* b = MakeEnemy(50);
  game::Enemy* c = MakeEnemy(70);
  game::SkillManager* caster = MakeCaster(SkillType::Meteorite, Vector3(2, 0, 6));
  Fire(caster);
  // The landing is due between frame 55 and frame 65 after the cast.
  Step(55);
  EXPECT_EQ(b->life, 50);
  Step(10);
  EXPECT_FALSE(a) << "30 life: dead and gone";
  EXPECT_EQ(b->life, 10);
  EXPECT_EQ(c->life, 30);
  EXPECT_EQ(Roots("ForcePowerFx"), 0) << "the falling copy is destroyed after its landing";
  bool held = false;
  // Roots counts objects without a parent, so a copy held by the caster has to be looked for among
  // its children.
  for (int i = 0; i < caster->transform->childCount(); ++i)
    held = held || caster->transform->GetChild(i)->gameObject->name == "ForcePowerExplosionFx";
  EXPECT_TRUE(held) << "the explosion copy is the caster's child";
  EXPECT_EQ(Sounds("PowerMeteorComing"), 1);
  EXPECT_EQ(Sounds("PowerMeteorExplosion"), 1);
}

// A shower has at least two meteors, so a count of one shows that sounds are merged and not played
// per meteor.
TEST_F(SkillManagerTest, AShowerOfOneFramePlaysItsSoundsOnce) {
  MakeEnemy(1000);
  game::SkillManager* caster = MakeCaster(SkillType::HealMeteorite);
  Fire(caster);
  Seconds(1.1f);
  EXPECT_EQ(Sounds("PowerMeteorComing"), 1) << "the meteors of one frame share one key";
  EXPECT_EQ(Sounds("PowerMeteorExplosion"), 1);
}

TEST_F(SkillManagerTest, ACasterThatDiesBeforeTheLandingLeavesNothingDangling) {
  game::Enemy* enemy = MakeEnemy(100);
  game::SkillManager* caster = MakeCaster(SkillType::FreezeMeteorite);
  Fire(caster);
  Seconds(0.5f);
  // Destroyed halfway through the fall, so the landing, the explosion and the thaw must all work
  // without the caster.
  world.Destroy(caster->gameObject);
  Seconds(0.6f);
  // The count is not seeded here, so the exact damage is unknown and only a loss of life is
  // checked.
  EXPECT_LT(enemy->life, 100) << "the landings still came";
  EXPECT_TRUE(enemy->_isFreeze);
  EXPECT_GE(Roots("ForceSpeedPowerExplosionFx"), 1) << "the explosion copy is made with no parent";
  EXPECT_EQ(Sounds("PowerMeteorExplosion"), 1);
  EXPECT_GE(Roots("SpeedPowerFx"), 1) << "ice over the enemy";
  // Brings the time to 4.1 s after the cast, 3.1 s after the landing that put the ice there.
  Seconds(3);
  EXPECT_EQ(Roots("SpeedPowerFx"), 0) << "the ice went away without its caster";
  EXPECT_FALSE(enemy->_isFreeze);
}

TEST_F(SkillManagerTest, MissingEffectsStillLetTheDamageLand) {
  // The templates are removed before the casters exist, so neither their set-up nor their skills
  // can find them.
  RemoveEffect("ForcePower");
  RemoveEffect("ForcePowerExplosion");
  RemoveEffect("SpeedPower");
  game::Enemy* enemy = MakeEnemy(100);
  game::SkillManager* meteor = MakeCaster(SkillType::Meteorite);
  game::SkillManager* freeze = MakeCaster(SkillType::Freeze, Vector3(0, 0, 8));
  // One shared frame instead of two calls to Fire, which would run a frame between the casts; both
  // skills then start at the same moment.
  Step();
  meteor->EnableSkill();
  freeze->EnableSkill();
  // Only the freeze has hurt the enemy so far, by 10; the meteor's 40 follow at 1 s and leave 50.
  EXPECT_EQ(enemy->life, 90);
  EXPECT_TRUE(enemy->_isFreeze) << "frozen without its ice";
  Seconds(0.9f);
  EXPECT_EQ(enemy->life, 90);
  Seconds(0.2f);
  EXPECT_EQ(enemy->life, 50) << "the meteor landed after 1 s";
  EXPECT_TRUE(logs.Contains("ForcePower"));
}

TEST_F(SkillManagerTest, HealRaisesCreaturesPastTheirInitialLifeThenHurtsEnemies) {
  game::Enemy* enemy = MakeEnemy(100);
  game::Creature* ally = MakeCreature(80);
  game::SkillManager* caster = MakeCaster(SkillType::Heal);
  Fire(caster);
  EXPECT_EQ(ally->life, 100);
  EXPECT_EQ(caster->GetComponent<game::Creature>()->life, 120) << "the caster heals too, above its initial life";
  EXPECT_EQ(enemy->life, 90);
  EXPECT_EQ(Roots("LifePowerFx"), 1);
  Seconds(2.1f);
  EXPECT_EQ(Roots("LifePowerFx"), 0) << "its copy is destroyed after 2 s";
  EXPECT_EQ(Sounds("PowerLife"), 1);
}

TEST_F(SkillManagerTest, FreezeFreezesOneRandomEnemyAndHurtsThemAll) {
  // Fired first with no enemy on the list: the skill must stop before it plays its sound or
  // creates ice.
  game::SkillManager* caster = MakeCaster(SkillType::Freeze);
  Fire(caster);
  EXPECT_EQ(Sounds("PowerTimeStop"), 0) << "no enemy: nothing at all";
  EXPECT_EQ(Roots("SpeedPowerFx"), 0);

  game::Enemy* a = MakeEnemy(100);
  game::Enemy* b = MakeEnemy(100, Vector3(5, 0, 0));
  caster->EnableSkill();
  // Two flags that differ mean exactly one enemy is frozen. Which one is random, so no seed is
  // needed.
  EXPECT_NE(a->_isFreeze, b->_isFreeze);
  EXPECT_EQ(a->life, 90);
  EXPECT_EQ(b->life, 90);
  EXPECT_EQ(Roots("SpeedPowerFx"), 1);
  Seconds(2.9f);
  EXPECT_EQ(Roots("SpeedPowerFx"), 1);
  Seconds(0.2f);
  EXPECT_EQ(Roots("SpeedPowerFx"), 0) << "the ice shrank away by 3 s";
  EXPECT_FALSE(a->_isFreeze || b->_isFreeze);
}

TEST_F(SkillManagerTest, PulseFreezeFreezesThrowsAndHurtsEveryEnemy) {
  game::Enemy* weak = MakeEnemy(20);
  game::Enemy* strong = MakeEnemy(100, Vector3(5, 0, 0));
  game::SkillManager* caster = MakeCaster(SkillType::PulseFreeze);
  Fire(caster);
  // The skill's 20 damage is exactly this enemy's life. It is read before another frame runs,
  // because a dead enemy gets destroyed.
  EXPECT_TRUE(weak->IsDead()) << "20 life: dies after its jump started";
  EXPECT_EQ(strong->life, 80);
  EXPECT_TRUE(strong->_isFreeze);
  Seconds(0.5f);
  EXPECT_GT(strong->transform->position().y, 0.5f) << "thrown";
  // Reaches 2.1 s after the cast, just past the end of the freeze.
  Seconds(1.6f);
  EXPECT_FALSE(strong->_isFreeze) << "a 2 s freeze";
  EXPECT_EQ(Roots("PlaceboDinoPowerFx"), 1) << "the skill never removes its pulse copy";
}

TEST_F(SkillManagerTest, TheGaugeTicksAtMostOnceAFrame) {
  MakeEnemy(1000);
  game::SkillManager* caster = MakeCaster(SkillType::Heal);
  Step();
  ASSERT_TRUE(caster->currentSkill);
  EXPECT_EQ(caster->currentSkill->transform->parent(), caster->skillsContainer->transform());
  EXPECT_FALSE(caster->currentSkill->gameObject->activeSelf()) << "hidden until the fight";
  caster->SetFighting(true);
  EXPECT_TRUE(caster->currentSkill->gameObject->activeSelf());
  // A tick is worth 0.1 s. If missed ticks were caught up, these 99 frames would make 495 of them
  // and the skill would have fired several times.
  for (int i = 0; i < 99; ++i) world.Step(0.5f);  // five ticks' worth per frame
  EXPECT_EQ(caster->progression, 99.0f);
  EXPECT_FLOAT_EQ(caster->sSlideProgression->value(), 99);
  EXPECT_EQ(caster->GetComponent<game::Creature>()->life, 100);
  // The hundredth tick fires the skill and empties the gauge in the same frame, and the caster's
  // own heal of 20 proves the cast.
  world.Step(0.5f);
  EXPECT_EQ(caster->progression, 0.0f) << "fired at 100, back to 0";
  EXPECT_EQ(caster->GetComponent<game::Creature>()->life, 120);
  caster->SetFighting(false);
  EXPECT_FALSE(caster->currentSkill->gameObject->activeSelf());
  world.Step(0.5f);
  EXPECT_EQ(caster->progression, 0.0f) << "stopped";
}

TEST_F(SkillManagerTest, ASkillFiresWithoutAGaugeTemplate) {
  game::Enemy* enemy = MakeEnemy(100);
  game::SkillManager* caster = MakeCaster(SkillType::Heal, Vector3(0, 0, 6), false);
  Step();
  EXPECT_TRUE(logs.Contains("no gauge template"));
  caster->isFighting = true;
  caster->progression = 99;  // unit test: skips the 99 ticks
  // Ten frames last about 0.17 s, enough for the one tick still needed. The gauge then restarts
  // from 0, so the enemy is hurt only once.
  Step(10);
  EXPECT_EQ(enemy->life, 90);
}

}  // namespace
