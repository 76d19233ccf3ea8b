#include "game/PNJ/Enemy.h"

#include "engine/Animation/AnimationEvents.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/World.h"
#include "game/FightManager.h"
#include "game/PNJ/Creature.h"
#include "game/PNJ/FighterTools.h"
#include "game/Tools/IA.h"
#include "game/Tools/ThirdPersonCharacter.h"
#include "game/Utils/ResourcesManager.h"

namespace game {

static const bool registered = engine::RegisterComponent<Enemy>("Enemy") &&
                               engine::RegisterAnimationEvent<Enemy>("PunchDamage", &Enemy::PunchDamage) &&
                               engine::RegisterAnimationEvent<Enemy>("FxJumpImpact", &Enemy::FxJumpImpact) &&
                               engine::RegisterAnimationEvent<Enemy>("FxSimpleImpact", &Enemy::FxSimpleImpact);

void Enemy::VisitFields(engine::FieldVisitor& v) {
  v.Field("facultyType", facultyType);
  v.Field("thirdPersonCharacter", thirdPersonCharacter);
  v.Field("ia", ia);
  v.Field("sliderLife", sliderLife);
  v.Field("tLifeQuantity", tLifeQuantity);
  v.Field("visual", visual);
  v.Field("distanceToFight", distanceToFight);
  v.Field("force", force);
  v.Field("speed", speed);
  v.Field("life", life);
}

void Enemy::Start() { Initialize(); }

void Enemy::Initialize() {
  if (IA* nav = ia.Get()) nav->SetSpeed(static_cast<float>(speed));
  ThirdPersonCharacter* motor = thirdPersonCharacter.Get();
  if (motor) {
    motor->SetAnimatorSpeed(static_cast<float>(speed / 2));  // integer division first
    motor->StopAnimAttack();
  }
  initialLife = life;
  FighterTools::ShowLife(sliderLife.Get(), tLifeQuantity.Get(), life, initialLife);
}

void Enemy::TurnToward(const engine::Vector3& point) {
  _turn.Kill();
  _turn = engine::Tween::LookAt(transform, point, 0.2f, true);
}

void Enemy::GoToFight() {
  FightManager* fights = FightManager::Current();
  Creature* creature = fights ? fights->GetCreatureTarget() : nullptr;
  if (!creature) return;
  currentCreature = creature;
  if (IA* nav = ia.Get()) nav->target = creature->transform;
  TurnToward(creature->transform->position());
}

void Enemy::FixedUpdate() {
  if (CanAttackCreature()) AttackMode(currentCreature.Get());
}

bool Enemy::HasLiveCreature() const { return FighterTools::IsLive(currentCreature.Get()); }

bool Enemy::CanAttackCreature() const {
  if (!HasLiveCreature()) return false;
  return glm::distance(transform->position(), currentCreature->transform->position()) <= distanceToFight;
}

void Enemy::AttackMode(Creature* creature) {
  if (!creature) return;
  if (ThirdPersonCharacter* motor = thirdPersonCharacter.Get())
    motor->StartAnimAttack(ResourcesManager::GetAttackAnimationValue(facultyType));
  currentCreature = creature;
  TurnToward(creature->transform->position());
}

void Enemy::StopAttackMode() {
  currentCreature = nullptr;
  if (ThirdPersonCharacter* motor = thirdPersonCharacter.Get()) motor->StopAnimAttack();
}

bool Enemy::TakeDamage(int damage) {
  if (_isDead) return true;
  life -= damage;
  FighterTools::ShowLife(sliderLife.Get(), tLifeQuantity.Get(), life, initialLife);
  FighterTools::PunchVisual(visual.Get());
  if (life <= 0) Dead();
  return life <= 0;
}

void Enemy::Dead() {
  if (_isDead) return;
  _isDead = true;
  FighterTools::PlaySound(*this, "Poof", 0.3f, 0.9f, 1.0f);
  FighterTools::PlayFx("Poof", transform->position(), 1);
  for (int i = 0; i < kCoins; ++i) DropMoney();
  if (FightManager* fights = FightManager::Current()) fights->RemoveEnemy(this);
  engine::Destroy(gameObject);
}

void Enemy::DropMoney() {
  if (ResourcesManager* tables = RESOURCESMANAGER.Get()) tables->SpawnDroppedMoney(transform->position());
}

void Enemy::SetAnimationWin() {
  if (ThirdPersonCharacter* motor = thirdPersonCharacter.Get()) motor->SetAnimWin();
}

void Enemy::PunchDamage(int factor) {
  if (!HasLiveCreature()) return;
  FighterTools::PlayKick(*this);
  currentCreature->TakeDamage(factor * force);
}

void Enemy::FxJumpImpact() { FighterTools::PlayFx("JumpImpact", transform->position(), 1); }

void Enemy::FxSimpleImpact() {
  FighterTools::PlayFx("SimpleHit", transform->position() + engine::math::Forward() + engine::math::Up(), 1);
}

}  // namespace game
