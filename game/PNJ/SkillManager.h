#pragma once
// A creature's skill: a gauge that fills while the creature fights and fires the skill of skillType each
// time it is full.
//
// Gauge: each frame while isFighting, the frame time (scaled) adds up; once it reaches _currentTimeLimit x
// loadDuration the gauge ticks by 1 and the time starts again from 0 (at most one tick a frame; the time
// past the threshold is dropped). At 100 the skill fires, the gauge punches and starts again from 0; with
// the defaults a skill fires at most once every 10 s of fighting.
//
// The skills act on the lists of the running fight, each member as the list stands when the step starts,
// each once, in list order. Meteors fall 1 s to height 0 and land where they were launched over; ice
// shrinks away 2.5 s after it appears and is gone at 3 s. Landings and ice removals do not belong to the
// caster: when the creature dies first they still run (its sounds then play unanchored and the explosion
// copy it would hold is made with no parent), and a missing effect template still lets the damage land.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/TemplateAsset.h"
#include "engine/UI/Image.h"
#include "engine/UI/Slider.h"
#include "game/PNJ/SkillType.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class Creature;
class Enemy;
class Skill;

class SkillManager : public QBBehaviour {
 public:
  static constexpr float kFreezeDuration = 3;       // seconds, the freezing skills
  static constexpr float kPulseFreezeDuration = 2;  // seconds
  static constexpr float kIceShrinkDelay = 2.5f;    // seconds from the ice's spawn to its shrink
  static constexpr float kIceShrinkDuration = 0.5f;
  static constexpr float kMeteorFall = 1;           // seconds from launch to landing
  static constexpr float kHealEffectLife = 2;       // seconds

  // What one meteor does where it lands: a sound, an explosion, a heal of every creature (0: none), then
  // damage to every enemy, each also frozen under its own ice when freeze is set.
  struct Landing {
    std::string sound;
    float volume = 0, minPitch = 0, maxPitch = 0;
    std::string explosion;
    int heal = 0;
    int damage = 0;
    bool freeze = false;
  };

  SkillType skillType = SkillType::Heal;                // the creature's skill
  engine::Ref<engine::GameObject> skillsContainer;      // parent of the gauge widget
  engine::Ref<engine::ui::Slider> sSlideProgression;    // the gauge, from the widget
  engine::Ref<engine::ui::Image> iFill;                 // the gauge's fill, from the widget
  float progression = 0;                                // gauge value, 0 to 100
  // The gauge widget template of each skill type.
  engine::Template<Skill> Heal, Meteorite, Freeze, HealMeteorite, FreezeMeteorite, FreezeHeal, PulseFreeze;
  engine::Ref<Skill> currentSkill;                      // the widget made for this creature
  bool isFighting = false;                              // the gauge runs
  float loadDuration = 1;                               // multiplier of the tick interval
  float _timePassed = 0;                                // seconds since the last tick, scaled time
  float _currentTimeLimit = 0.1f;                       // seconds, base tick interval

  // Copies the widget template of skillType under skillsContainer and takes its gauge and fill.
  void Setup();
  // Gauge back to 0 and shown.
  void InitializeSkill();
  // Gauge hidden (when there is one).
  void HideSkill();
  void SetFighting(bool fighting);
  // One frame of gauge time.
  void ProcessSkill();
  // One tick; at 100 the skill fires.
  void LoadSkill();
  void EnableSkill();

  // Heal: every creature heals 20, then every enemy takes 10.
  void EnableHealSkill();
  // One meteor: every enemy takes 40 where it lands.
  void EnableMeteoriteSkill();
  // A random enemy frozen for 3 s under ice; every enemy takes 10. Nothing without an enemy.
  void EnableFreezeSkill();
  // Showers of 2 to 5 meteors; each landing heals 10 / n and deals 20 / n (whole divisions), freezing as
  // the skill says.
  void EnableHealMeteoriteSkill();
  void EnableFreezeMeteoriteSkill();
  void EnableFreezeLifeSkill();
  // Every enemy: frozen 2 s, thrown by a pulse of 2, then 20 damage.
  void EnablePulseFreezeSkill();

  // The landing of each meteor skill for a shower of n (1 for the single meteor); heal and damage are
  // whole divisions.
  static Landing MeteorLanding(SkillType type, int n);

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  const engine::Template<Skill>* GaugeTemplate() const;
  // n meteors of the named effect, k-th at p + (10 + k) up, shifted by whole units on x and z.
  void LaunchShower(const char* meteor, SkillType type);
  void LaunchMeteor(const char* meteor, const engine::Vector3& at, const Landing& landing);
  std::string SoundKey() const;
  static void Land(const Landing& landing, const engine::Vector3& at, const engine::Ref<SkillManager>& caster,
                   const std::string& key);
  // Ice over enemy (a copy that shrinks away), then the freeze.
  static void FreezeUnderIce(Enemy& enemy, float duration);
  // The fight's lists as they stand now (empty without a fight).
  static std::vector<engine::Ref<Enemy>> Enemies();
  static std::vector<engine::Ref<Creature>> Creatures();
};

}  // namespace game
