#include "game/PNJ/Creature.h"

#include <algorithm>

#include "engine/Animation/AnimationEvents.h"
#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Random.h"
#include "engine/Scene/Material.h"
#include "engine/Scene/SkinnedMeshRenderer.h"
#include "engine/World.h"
#include "game/FightManager.h"
#include "game/FloatingText/FloatingText.h"
#include "game/Game.h"
#include "game/Laboratory/LabLinks.h"
#include "game/Tools/FxTools.h"
#include "game/Laboratory/Laboratory.h"
#include "game/Map/MapManager.h"
#include "game/PNJ/Enemy.h"
#include "game/PNJ/FighterTools.h"
#include "game/PNJ/Robot.h"
#include "game/PNJ/SkillManager.h"
#include "game/PNJ/Titan.h"
#include "game/Tools/IA.h"
#include "game/Tools/ThirdPersonCharacter.h"
#include "game/Utils/ResourcesManager.h"

namespace game {

static const bool registered =
    engine::RegisterComponent<Creature>("Creature") &&
    engine::RegisterAnimationEvent<Creature>("PunchDamage", &Creature::PunchDamage) &&
    engine::RegisterAnimationEvent<Creature>("FxRedHitImpact", &Creature::FxRedHitImpact) &&
    engine::RegisterAnimationEvent<Creature>("FxSlashRed", &Creature::FxSlashRed) &&
    engine::RegisterAnimationEvent<Creature>("FxJumpImpact", &Creature::FxJumpImpact) &&
    engine::RegisterAnimationEvent<Creature>("FxSimpleImpact", &Creature::FxSimpleImpact) &&
    engine::RegisterAnimationEvent<Creature>("FxLaserImpact", &Creature::FxLaserImpact) &&
    engine::RegisterAnimationEvent<Creature>("SpawnDamageText", &Creature::SpawnDamageText);

void Creature::VisitFields(engine::FieldVisitor& v) {
  v.Field("facultyType", facultyType);
  v.Field("ia", ia);
  v.Field("thirdPersonCharacter", thirdPersonCharacter);
  v.Field("canvasLife", canvasLife);
  v.Field("sliderLife", sliderLife);
  v.Field("tLifeQuantity", tLifeQuantity);
  v.Field("skillManager", skillManager);
  v.Field("isAutoGoToFight", isAutoGoToFight);
  v.Field("visual", visual);
  v.Field("distanceToFight", distanceToFight);
  v.Field("force", force);
  v.Field("speed", speed);
  v.Field("life", life);
  v.Field("canDropMoney", canDropMoney);
  v.Field("endColor", endColor);
  v.Field("duration", duration);
}

void Creature::Awake() {
  QBBehaviour::Awake();
  if (!ia) engine::Debug::LogError("Creature '" + gameObject->name + "' has no ia; it will not walk", this);
  if (!thirdPersonCharacter)
    engine::Debug::LogError("Creature '" + gameObject->name + "' has no thirdPersonCharacter; it will not attack", this);
}

void Creature::Start() { Initialize(); }

void Creature::SetSpeeds(float animatorSpeed) {
  if (IA* nav = ia.Get()) nav->SetSpeed(static_cast<float>(speed));
  if (ThirdPersonCharacter* motor = thirdPersonCharacter.Get()) motor->SetAnimatorSpeed(animatorSpeed);
}

void Creature::Initialize() {
  ThirdPersonCharacter* motor = thirdPersonCharacter.Get();
  if (motor) motor->StopAnimAttack();
  initialLife = life;
  FighterTools::ShowLife(sliderLife.Get(), tLifeQuantity.Get(), life, initialLife);
  // Integer division first: a speed of 3 gives 0, not 0.75.
  if (motor) motor->SetAnimatorSpeed(static_cast<float>(speed / 4));
  isInFight = false;
  if (Game* g = GAME.Get(); g && g->AbMoreContent() && canDropMoney) {
    dropMoneyRoutine = DropMoneyEveryXSeconds(kDropMoneyDelay);
    DropMoney();
    if (auto* skin = gameObject->GetComponentInChildren<engine::SkinnedMeshRenderer>(true))
      creatureMaterial = skin->material();
    OscillateColor();
  }
  if (GetComponent<Titan>()) {
    if (IA* nav = ia.Get()) {
      nav->SetSpeed(static_cast<float>(speed));
      nav->SetAcceleration(static_cast<float>(speed));
    }
    return;
  }
  if (isAutoGoToFight) {
    SetSpeeds(static_cast<float>(speed));
    InvokeCallback(kHandOverDelay, [this] { PrepareToFight(); });
    return;
  }
  if (Robot* robot = GetComponent<Robot>()) robot->InitializeVisual();
  InvokeCallback(kHandOverDelay, [this] {
    SetSpeeds(static_cast<float>(speed));
    PrepareToFight();
  });
}

void Creature::PrepareToFight() {
  Game* g = GAME.Get();
  MapManager* maps = g ? g->currentMapManager.Get() : nullptr;
  Laboratory* lab = maps ? maps->laboratory.Get() : nullptr;
  if (!lab) {
    engine::Debug::LogError("Creature '" + gameObject->name + "' finds no laboratory; it stays where it is", this);
    return;
  }
  engine::Transform* stackSlot = lab->GetStackTransform();
  GoToTarget(stackSlot);
  if (stackSlot)
    lab->AddToStack(this);
  else
    lab->AddToTrash(this);
}

void Creature::GoToTarget(engine::Transform* target) {
  if (IA* nav = ia.Get()) nav->target = target;
}

void Creature::TurnToward(const engine::Vector3& point) {
  _turn.Kill();
  _turn = engine::Tween::LookAt(transform, point, kTurnDuration, true);
}

void Creature::Target(Enemy* enemy) {
  currentEnemy = enemy;
  GoToTarget(enemy->transform);
  TurnToward(enemy->transform->position());
}

void Creature::GoToFight() {
  FightManager* fights = FightManager::Current();
  Enemy* enemy = fights ? fights->GetEnemyTarget() : nullptr;
  SkillManager* skill = skillManager.Get();
  if (!enemy) {
    StopAttackMode();
    if (skill) {
      skill->isFighting = false;
      skill->HideSkill();
    }
    return;
  }
  if (skill && !skill->isFighting) {
    skill->isFighting = true;
    skill->InitializeSkill();
  }
  Target(enemy);
}

void Creature::LateUpdate() {
  if (!isInFight) return;
  if (HasLiveEnemy()) {
    ThirdPersonCharacter* motor = thirdPersonCharacter.Get();
    if (motor && !motor->IsAttackAnime()) AttackMode(currentEnemy.Get());
    return;
  }
  FightManager* fights = FightManager::Current();
  Enemy* enemy = fights ? fights->GetEnemyTarget() : nullptr;
  if (!enemy) {
    isInFight = false;
    return;
  }
  Target(enemy);
  if (CanAttackEnemy()) AttackMode(enemy);
}

bool Creature::HasLiveEnemy() const { return FighterTools::IsLive(currentEnemy.Get()); }

bool Creature::CanAttackEnemy() const {
  if (!HasLiveEnemy()) return false;
  return glm::distance(transform->position(), currentEnemy->transform->position()) <= distanceToFight;
}

float Creature::AttackValue() const {
  if (Titan* titan = GetComponent<Titan>()) return titan->GetAttackAnimationValue();
  return ResourcesManager::GetAttackAnimationValue(facultyType);
}

void Creature::AttackMode(Enemy* enemy) {
  if (!enemy) return;
  if (ThirdPersonCharacter* motor = thirdPersonCharacter.Get()) motor->StartAnimAttack(AttackValue());
  currentEnemy = enemy;
  TurnToward(enemy->transform->position());
}

void Creature::StopAttackMode() {
  currentEnemy = nullptr;
  GoToTarget(nullptr);
  if (ThirdPersonCharacter* motor = thirdPersonCharacter.Get()) motor->StopAnimAttack();
}

void Creature::PunchDamage(int factor) {
  if (!HasLiveEnemy()) return;
  if (GetComponent<Robot>())
    FighterTools::PlaySound(*this, "Laser", 0.1f, 1.0f, 1.5f);
  else
    FighterTools::PlayKick(*this);
  currentEnemy->TakeDamage(force * (factor == 0 ? 1 : factor));
}

void Creature::TakeDamage(int damage) {
  if (_isDead) return;
  life -= damage;
  FighterTools::ShowLife(sliderLife.Get(), tLifeQuantity.Get(), life, initialLife);
  FighterTools::PunchVisual(visual.Get());
  if (life <= 0) Dead();
}

void Creature::Dead() {
  if (_isDead) return;
  _isDead = true;
  FighterTools::PlaySound(*this, "Poof", 0.1f, 0.9f, 1.0f);
  FighterTools::PlayFx("Poof", transform->position(), 1);
  // Removal may end the level (the map is rebuilt inside it); the object goes at the end of the frame.
  if (FightManager* fights = FightManager::Current()) fights->RemoveCreature(this);
  engine::Destroy(gameObject);
}

void Creature::SetAnimationWin() {
  if (ThirdPersonCharacter* motor = thirdPersonCharacter.Get()) motor->SetAnimWin();
}

engine::Vector3 Creature::Anchor() const {
  return HasLiveEnemy() ? currentEnemy->transform->position() : transform->position();
}

void Creature::FxRedHitImpact() { FighterTools::PlayFx("RedHitImpact", Anchor(), 2); }
void Creature::FxSlashRed() { FighterTools::PlayFx("SlashRed", Anchor(), 2); }
void Creature::FxJumpImpact() { FighterTools::PlayFx("JumpImpact", Anchor(), 2); }
void Creature::FxSimpleImpact() {
  FighterTools::PlayFx("SimpleHit", Anchor() + engine::math::Forward() + engine::math::Up(), 2);
}

void Creature::FxLaserImpact() {
  const engine::Vector3 own = transform->position();
  const engine::Vector3 from = own + engine::math::Forward() + engine::math::Up();
  if (!HasLiveEnemy()) {
    FighterTools::PlayFx("SimpleHit", from, 2);
    return;
  }
  FxTools* fx = LabLinks::Fx();
  engine::GameObject* laser = fx ? fx->PlayNGetVfx("Laser", from, engine::Quaternion(1, 0, 0, 0), 2) : nullptr;
  if (!laser) return;
  const engine::Vector3 target = currentEnemy->transform->position();
  const engine::Vector3 toward = engine::math::MoveTowards(own, engine::Vector3(target.x, own.y, target.z), 100);
  engine::Tween::Move(laser->transform(), toward, 1);
}

void Creature::SpawnDamageText(int damage) {
  if (damage < 1) return;
  ResourcesManager* tables = RESOURCESMANAGER.Get();
  if (!tables || !tables->floatingTextDamagePref) return;
  const engine::Vector3 at = transform->position() + 2.0f * engine::math::Up();
  engine::GameObject* text = engine::Instantiate(tables->floatingTextDamagePref, at, engine::Quaternion(1, 0, 0, 0));
  if (!text) return;
  engine::Destroy(text, 0.5f);
  if (FloatingText* label = text->GetComponentInChildren<FloatingText>(true)) label->SetText("-" + std::to_string(damage));
}

void Creature::DropMoney() {
  FighterTools::PlayFx("PoofMoney", transform->position(), 1);
  if (ResourcesManager* tables = RESOURCESMANAGER.Get()) tables->SpawnDroppedMoney(transform->position());
}

engine::RoutineId Creature::DropMoneyEveryXSeconds(float delay) {
  return InvokeCallbackRepeating(delay, delay, [this] { DropMoney(); });
}

void Creature::OscillateColor() {
  engine::Material* material = creatureMaterial.Get();
  if (!material) return;
  engine::Tween::MaterialColor(material, endColor, duration)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::Linear);
}

}  // namespace game
