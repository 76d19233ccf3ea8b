// The shipped fighter content the enemies and skills read: the enemies' skins and life displays, the
// creatures' skills and gauges, and the skill effects, which end by themselves.
#include <gtest/gtest.h>

#include "engine/Particles/ParticleSystem.h"
#include "tests/game/PNJ/FightFixture.h"

namespace {

using fighttest::FightTest;
using fighttest::GameObject;
using fighttest::Vector3;

// Loads fighter templates by path, as a fight would, and checks that they are wired for the code
// that reads them. Enemies and creatures are created at the origin and given one frame before
// their displays are read, since that frame sets the displays up. Pointers the test goes on to
// dereference are checked with ASSERT, which ends the whole test, so the names after a failing one
// are not tried. The effects are watched until they are gone.
class FighterContentTest : public FightTest {};

TEST_F(FighterContentTest, EnemiesCarryTheirSkinsAndLifeDisplay) {
  for (const char* kind : {"Grunt", "Runner", "Brute", "Chief"}) {
    auto* enemy = engine::Instantiate(engine::Template<game::Enemy>::FromPath(std::string("Enemies/") + kind),
                                      Vector3(0), engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(enemy, nullptr) << kind;
    EXPECT_TRUE(enemy->skinnedMeshRenderer) << kind;
    EXPECT_TRUE(enemy->thirdPersonCharacter) << kind;
    EXPECT_TRUE(enemy->ia) << kind;
    EXPECT_NE(enemy->initialMaterial, nullptr) << kind;
    ASSERT_NE(enemy->disabledMaterial, nullptr) << kind;
    EXPECT_NE(enemy->initialMaterial, enemy->disabledMaterial) << kind;
    ASSERT_TRUE(enemy->sliderLife) << kind;
    ASSERT_TRUE(enemy->tLifeQuantity) << kind;
    // The slider and the text are read only after a first frame; the damage below gets no frame of
    // its own, so TakeDamage itself must move the slider.
    Step();
    EXPECT_FLOAT_EQ(enemy->sliderLife->value(), 1.0f) << kind;
    EXPECT_EQ(enemy->tLifeQuantity->text, std::to_string(enemy->life)) << kind;
    enemy->TakeDamage(enemy->life / 2);
    // The tolerance leaves room for a life that does not halve evenly: 12 damage on 25 leaves 13,
    // a ratio of 0.52.
    EXPECT_NEAR(enemy->sliderLife->value(), 0.5f, 0.02f) << kind;
  }
}

TEST_F(FighterContentTest, SkilledCreaturesShowTheirGaugeOverTheHead) {
  struct Case {
    const char* creature;
    game::SkillType skill;
  };
  const Case cases[] = {{"LifeHuman", game::SkillType::Heal},
                        {"ForceDino", game::SkillType::Meteorite},
                        {"SpeedMonster", game::SkillType::Freeze},
                        {"ForceLifeHuman", game::SkillType::HealMeteorite},
                        {"SpeedForceHuman", game::SkillType::FreezeMeteorite},
                        {"SpeedLifeHuman", game::SkillType::FreezeHeal},
                        {"BasicDino", game::SkillType::PulseFreeze}};
  for (const Case& c : cases) {
    auto* creature = engine::Instantiate(
        engine::Template<game::Creature>::FromPath(std::string("Creatures/") + c.creature), Vector3(0),
        engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(creature, nullptr) << c.creature;
    game::SkillManager* skills = creature->skillManager.Get();
    ASSERT_NE(skills, nullptr) << c.creature;
    EXPECT_EQ(skills->skillType, c.skill) << c.creature;
    // The gauge is looked for only after this frame, which gives the skill manager its start-up.
    Step();
    ASSERT_TRUE(skills->currentSkill) << c.creature;
    ASSERT_TRUE(skills->sSlideProgression) << c.creature;
    EXPECT_FLOAT_EQ(skills->sSlideProgression->maxValue(), 100) << c.creature;
    // The creature stands at height 0, so this world height is the gauge's distance above its
    // feet.
    EXPECT_GT(skills->currentSkill->transform->position().y, 2.0f) << c.creature;
    skills->SetFighting(true);
    // Called directly with no frame in between, so exactly one tick is counted and the gauge goes
    // from 0 to 1.
    skills->LoadSkill();
    EXPECT_FLOAT_EQ(skills->sSlideProgression->value(), 1) << c.creature;
  }
  auto* plain = engine::Instantiate(engine::Template<game::Creature>::FromPath("Creatures/Robot"));
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->skillManager) << "the robot has no skill";
}

TEST_F(FighterContentTest, SkillEffectsEndByThemselves) {
  for (const char* name : {"ForcePower", "SpeedPower", "LifePower", "ForceLifePower", "ForceSpeedPower",
                           "SpeedLifePower", "PlaceboDinoPower", "ForcePowerExplosion", "ForceSpeedPowerExplosion",
                           "SpeedLifePowerExplosion", "ForceLifePowerExplosion"}) {
    // Held by a Ref, which turns false once the object is destroyed; a raw pointer could not be
    // tested after that.
    engine::Ref<GameObject> effect = engine::Instantiate(engine::Template<GameObject>::FromPath(std::string("Fx/") + name));
    ASSERT_TRUE(effect) << name;
    EXPECT_NE(effect->GetComponentInChildren<engine::ParticleSystem>(), nullptr) << name;
    // Each effect gets its own 5 s. This matters most for PlaceboDinoPower, whose copy the pulse
    // skill leaves in the scene.
    Seconds(5);
    EXPECT_FALSE(effect) << name << " still runs after 5 s";
  }
}

}  // namespace
