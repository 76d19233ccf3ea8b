/*
 * Charges a creature's skill while it fights and carries the skill out on the running fight's
 * lists. Update passes frame time to ProcessSkill, which calls LoadSkill for a tick, which calls
 * EnableSkill once progression reaches 100. Heal, freeze and pulse skills act at once; the meteor
 * skills go through LaunchMeteor, whose tween calls Land when the fall ends. That delayed part
 * works on values and refs captured at launch, because the caster may be gone by then. The gauge
 * widget is optional throughout: progression, not the slider, decides when the skill fires.
 */
#include "game/PNJ/SkillManager.h"

#include <array>

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/ObjectCopier.h"
#include "engine/Random.h"
#include "engine/Tween/Tween.h"
#include "engine/World.h"
#include "game/Cam.h"
#include "game/FightManager.h"
#include "game/PNJ/Creature.h"
#include "game/PNJ/Enemy.h"
#include "game/PNJ/FightLinks.h"
#include "game/PNJ/Skill.h"

namespace game {

static const bool registered = engine::RegisterComponent<SkillManager>("SkillManager");

namespace {
const engine::Vector3 kUp(0, 1, 0);
const engine::Vector3 kLeft(-1, 0, 0);
const engine::Vector3 kForward(0, 0, 1);

// Indexed by the number of a SkillType, so the order here must match the enum: entry 5 is
// FreezeHeal in both. A new skill type needs its entry at the same position, and the array size
// raised with it.
constexpr std::array<engine::Template<Skill> SkillManager::*, 7> kGauges = {
    &SkillManager::Heal,          &SkillManager::Meteorite,  &SkillManager::Freeze,
    &SkillManager::HealMeteorite, &SkillManager::FreezeMeteorite, &SkillManager::FreezeHeal,
    &SkillManager::PulseFreeze};
}  // namespace

// The widget refs, progression and isFighting are left out because Setup and the fight set them at
// run time. _currentTimeLimit is not visited either, so loadDuration is the visited field that
// tunes the charging speed.
void SkillManager::VisitFields(engine::FieldVisitor& v) {
  v.Field("skillType", skillType);
  v.Field("skillsContainer", skillsContainer);
  v.Field("Heal", Heal);
  v.Field("Meteorite", Meteorite);
  v.Field("Freeze", Freeze);
  v.Field("HealMeteorite", HealMeteorite);
  v.Field("FreezeMeteorite", FreezeMeteorite);
  v.Field("FreezeHeal", FreezeHeal);
  v.Field("PulseFreeze", PulseFreeze);
  v.Field("loadDuration", loadDuration);
}

// -------------------------------------------------------------------------------------------- gauge

void SkillManager::Start() {
  // Setup comes first because HideSkill acts on the widget it makes. The flag is cleared last, so
  // a SetFighting(true) that came before Start does not last.
  Setup();
  HideSkill();
  isFighting = false;
}

// The type is a stored number and may lie outside the enum, so it is checked before it indexes the
// table. Returns null for such a number; a valid type whose template was not assigned still
// returns a pointer, with an empty asset, and Setup tells the two cases apart.
const engine::Template<Skill>* SkillManager::GaugeTemplate() const {
  const int type = static_cast<int>(skillType);
  if (type < 0 || type >= static_cast<int>(kGauges.size())) return nullptr;
  return &(this->*kGauges[static_cast<size_t>(type)]);
}

// On an early return the widget refs stay as they were, and their users test them before use.
// Without a template the ticks therefore go on and the skill still fires; with a type outside the
// seven, EnableSkill matches no case and nothing happens at 100.
void SkillManager::Setup() {
  const engine::Template<Skill>* gauge = GaugeTemplate();
  if (!gauge) {
    engine::Debug::LogError("SkillManager on '" + gameObject->name + "': skill type " +
                                std::to_string(static_cast<int>(skillType)) + " is none of the seven; no gauge",
                            this);
    return;
  }
  if (!gauge->asset) {
    engine::Debug::LogError("SkillManager on '" + gameObject->name + "': no gauge template for its skill type " +
                                std::to_string(static_cast<int>(skillType)) + "; the skill fires without a gauge",
                            this);
    return;
  }
  engine::GameObject* container = skillsContainer.Get();
  // Without a container the widget is placed under the creature's own transform.
  Skill* skill = engine::Instantiate(*gauge, container ? container->transform() : transform);
  if (!skill) return;
  currentSkill = skill;
  sSlideProgression = skill->sSlideProgression;
  iFill = skill->iFill;
}

// Entering a fight discards the charge of the previous one: a gauge left at 60 starts again from
// 0. _timePassed is not touched, so a part of one tick may carry over.
void SkillManager::InitializeSkill() {
  progression = 0;
  if (engine::ui::Slider* gauge = sSlideProgression.Get()) gauge->SetValue(progression);
  if (Skill* skill = currentSkill.Get()) skill->Display();
}

void SkillManager::HideSkill() {
  if (Skill* skill = currentSkill.Get()) skill->Hide();
}

void SkillManager::SetFighting(bool fighting) {
  isFighting = fighting;
  if (fighting) {
    InitializeSkill();
  } else {
    HideSkill();
  }
}

void SkillManager::Update() {
  if (isFighting) ProcessSkill();
}

// The tick waits for the first frame that reaches the limit, so the frame length matters. With the
// defaults the limit is 0.1 s; at 0.04 s a frame the tick comes on the third frame, at 0.12 s, and
// a full gauge takes about 12 s.
void SkillManager::ProcessSkill() {
  _timePassed += gameObject->world->Clock().deltaTime;
  if (_timePassed < _currentTimeLimit * loadDuration) return;
  _timePassed = 0;
  LoadSkill();
}

// The slider is written before the test, so it shows 100 when the skill fires. It keeps that value
// until the next tick writes 1, as the reset at the end changes progression alone.
void SkillManager::LoadSkill() {
  progression += 1;
  if (engine::ui::Slider* gauge = sSlideProgression.Get()) gauge->SetValue(progression);
  if (progression < 100) return;
  // The skill may end the fight: the creature then stops and hides this gauge before the punch.
  EnableSkill();
  if (Skill* skill = currentSkill.Get()) {
    // A punch still running has the scale off its rest value; rewinding first keeps the new punch
    // from starting at that value.
    engine::Tween::Rewind(skill->transform);
    engine::Tween::PunchScale(skill->transform, engine::Vector3(0.2f), 0.5f, 1, 1);
  }
  progression = 0;
}

// There is no default case, so a number outside the enum does nothing.
void SkillManager::EnableSkill() {
  switch (skillType) {
    case SkillType::Heal: EnableHealSkill(); break;
    case SkillType::Meteorite: EnableMeteoriteSkill(); break;
    case SkillType::Freeze: EnableFreezeSkill(); break;
    case SkillType::HealMeteorite: EnableHealMeteoriteSkill(); break;
    case SkillType::FreezeMeteorite: EnableFreezeMeteoriteSkill(); break;
    case SkillType::FreezeHeal: EnableFreezeLifeSkill(); break;
    case SkillType::PulseFreeze: EnablePulseFreezeSkill(); break;
  }
}

// ------------------------------------------------------------------------------------------- skills

void SkillManager::EnableHealSkill() {
  if (engine::GameObject* aura = FightLinks::EffectCopy("LifePower", transform->position() + 2.0f * kUp, 4))
    engine::Destroy(aura, kHealEffectLife);
  FightLinks::Sound("PowerLife", 0.3f, 0.9f, 1.0f, transform, SoundKey());
  // Healing is damage with a negative amount, so -20 gives 20 life back. Creatures are healed
  // before the enemies are hit.
  for (const engine::Ref<Creature>& c : Creatures())
    if (Creature* creature = c.Get()) creature->TakeDamage(-20);
  for (const engine::Ref<Enemy>& e : Enemies())
    if (Enemy* enemy = e.Get()) enemy->TakeDamage(10);
}

void SkillManager::EnableMeteoriteSkill() {
  LaunchMeteor("ForcePower", transform->position() + 10.0f * kUp, MeteorLanding(SkillType::Meteorite, 1));
}

// Without a target it returns before the sound and the damage. LoadSkill still sets the gauge back
// to 0 afterwards, so the charge is spent. The target is frozen first and then takes the 10 damage
// along with the other enemies.
void SkillManager::EnableFreezeSkill() {
  FightManager* fight = FightLinks::Fight();
  Enemy* target = fight ? fight->GetEnemyTarget() : nullptr;
  if (!target) return;
  FightLinks::Sound("PowerTimeStop", 0.3f, 0.9f, 1.0f, transform, SoundKey());
  FreezeUnderIce(*target, kFreezeDuration);
  for (const engine::Ref<Enemy>& e : Enemies())
    if (Enemy* enemy = e.Get()) enemy->TakeDamage(10);
}

void SkillManager::EnableHealMeteoriteSkill() { LaunchShower("ForceLifePower", SkillType::HealMeteorite); }

void SkillManager::EnableFreezeMeteoriteSkill() { LaunchShower("ForceSpeedPower", SkillType::FreezeMeteorite); }

void SkillManager::EnableFreezeLifeSkill() { LaunchShower("SpeedLifePower", SkillType::FreezeHeal); }

void SkillManager::EnablePulseFreezeSkill() {
  FightLinks::EffectCopy("PlaceboDinoPower", transform->position(), 0.5f);
  FightLinks::Sound("PowerTimeStop", 0.3f, 0.9f, 1.0f, transform, SoundKey());
  for (const engine::Ref<Enemy>& e : Enemies()) {
    Enemy* enemy = e.Get();
    if (!enemy) continue;
    // The freeze and the pulse are applied before the damage, so the enemy already has both when
    // the hit arrives.
    enemy->SetFreeze(kPulseFreezeDuration);
    enemy->SetPulse(2);
    enemy->TakeDamage(20);
  }
}

// ------------------------------------------------------------------------------------------- meteors

SkillManager::Landing SkillManager::MeteorLanding(SkillType type, int n) {
  // The division drops the remainder, so a shower's total depends on n. For HealMeteorite with n =
  // 3, a landing heals 10 / 3 = 3 and deals 20 / 3 = 6, or 9 and 18 in all; with n = 4 it is 2 and
  // 5, or 8 and 20. n must not be 0 for the shower types.
  Landing l;
  l.sound = "PowerMeteorExplosion";
  l.volume = 0.1f;
  l.minPitch = 0.7f;
  l.maxPitch = 1.0f;
  switch (type) {
    case SkillType::Meteorite:
      l.explosion = "ForcePowerExplosion";
      l.damage = 40;
      break;
    case SkillType::HealMeteorite:
      l.explosion = "ForceLifePowerExplosion";
      l.heal = 10 / n;
      l.damage = 20 / n;
      break;
    case SkillType::FreezeMeteorite:
      l.explosion = "ForceSpeedPowerExplosion";
      l.damage = 20 / n;
      l.freeze = true;
      break;
    case SkillType::FreezeHeal:
      l.sound = "PowerLife";
      l.volume = 0.3f;
      // maxPitch keeps the 1.0 set above, which gives a pitch range of 0.9 to 1.
      l.minPitch = 0.9f;
      l.explosion = "SpeedLifePowerExplosion";
      l.heal = 10 / n;
      l.damage = 20 / n;
      l.freeze = true;
      break;
    // Heal, Freeze and PulseFreeze launch no meteor; a landing asked for them has no explosion
    // name, heal, damage or freeze.
    default: break;
  }
  return l;
}

void SkillManager::LaunchShower(const char* meteor, SkillType type) {
  // The upper bound is exclusive, so n is 2 to 5 and the shifts below run from -2 to 1. The
  // landing is worked out once and shared by the whole shower.
  const int n = engine::Random::Range(2, 6);
  const Landing landing = MeteorLanding(type, n);
  const engine::Vector3 p = transform->position();
  for (int k = 0; k < n; ++k) {
    const int a = engine::Random::Range(-2, 2);
    const int b = engine::Random::Range(-2, 2);
    // The start heights differ by 1 but the fall time does not, so the higher meteors fall faster
    // and the shower lands together. Two meteors may draw the same shifts and fall in one column.
    LaunchMeteor(meteor, p + static_cast<float>(10 + k) * kUp + static_cast<float>(a) * kLeft +
                             static_cast<float>(b) * kForward,
                 landing);
  }
}

void SkillManager::LaunchMeteor(const char* meteor, const engine::Vector3& at, const Landing& landing) {
  engine::Ref<engine::GameObject> copy = FightLinks::EffectCopy(meteor, at, 2);
  FightLinks::Sound("PowerMeteorComing", 0.3f, 0.7f, 1.0f, transform, SoundKey());
  // The fall is timed apart from the copy and the caster, so the landing comes whatever becomes of them.
  const engine::Vector3 ground(at.x, 0, at.z);
  // The tween runs on a plain number instead of the copy's transform, so it does not need the copy
  // to exist. The height is absolute: a caster standing at y = 3 launches a single meteor from 13,
  // and it still falls to 0.
  engine::Tween::Value(at.y, 0.0f, kMeteorFall,
                       [copy](float y) {
                         if (engine::GameObject* c = copy.Get()) {
                           engine::Vector3 q = c->transform()->position();
                           c->transform()->SetPosition(engine::Vector3(q.x, y, q.z));
                         }
                       })
      .OnComplete([landing, ground, copy, caster = engine::Ref<SkillManager>(this), key = SoundKey()] {
        Land(landing, ground, caster, key);
        if (engine::GameObject* c = copy.Get()) engine::Destroy(c);
      });
}

// Static, so that it can run without a caster. Sound, explosion and camera shake are each
// optional, and the heal and damage below do not depend on them. The lists are read here, at
// landing, so fighters who joined during the fall are affected too.
void SkillManager::Land(const Landing& landing, const engine::Vector3& at, const engine::Ref<SkillManager>& caster,
                        const std::string& key) {
  SkillManager* self = caster.Get();
  engine::Transform* anchor = self ? self->transform : nullptr;
  FightLinks::Sound(landing.sound, landing.volume, landing.minPitch, landing.maxPitch, anchor, key);
  if (engine::GameObject* explosion = FightLinks::Effect(landing.explosion, at, 2)) engine::Instantiate(explosion, anchor);
  if (Cam* camera = CAM.Get()) camera->CamShakeLight(0.5f);
  if (landing.heal != 0)
    for (const engine::Ref<Creature>& c : Creatures())
      if (Creature* creature = c.Get()) creature->TakeDamage(-landing.heal);
  for (const engine::Ref<Enemy>& e : Enemies()) {
    Enemy* enemy = e.Get();
    if (!enemy) continue;
    enemy->TakeDamage(landing.damage);
    if (landing.freeze) FreezeUnderIce(*enemy, kFreezeDuration);
  }
}

void SkillManager::FreezeUnderIce(Enemy& enemy, float duration) {
  if (engine::GameObject* ice = FightLinks::EffectCopy("SpeedPower", enemy.transform->position() + 2.0f * kUp, 1)) {
    engine::Ref<engine::GameObject> held = ice;
    // 2.5 s of delay plus 0.5 s of shrinking make 3 s, the same as kFreezeDuration, so the ice
    // goes as the freeze runs out. Changing one of these constants means changing the others with
    // it. The callback goes through a ref because the ice may be destroyed earlier.
    engine::Tween::Scale(ice->transform(), 0.0f, kIceShrinkDuration).SetDelay(kIceShrinkDelay).OnComplete([held] {
      if (engine::GameObject* i = held.Get()) engine::Destroy(i);
    });
  }
  // Outside the test above, so the enemy is frozen even when no ice could be made.
  enemy.SetFreeze(duration);
}

// ------------------------------------------------------------------------------------------- lists

std::vector<engine::Ref<Enemy>> SkillManager::Enemies() {
  FightManager* fight = FightLinks::Fight();
  return fight ? fight->enemies : std::vector<engine::Ref<Enemy>>{};
}

std::vector<engine::Ref<Creature>> SkillManager::Creatures() {
  FightManager* fight = FightLinks::Fight();
  return fight && fight->creatures ? *fight->creatures : std::vector<engine::Ref<Creature>>{};
}

// Taken from the instance id as a string, so a landing can carry it after the caster is gone.
std::string SkillManager::SoundKey() const { return std::to_string(GetInstanceID()); }

}  // namespace game
