/*
 * Runs an enemy from spawn to death. GoToFight picks a target and sets it walking, FixedUpdate
 * attacks once the target is within reach, and the attack animation's events call back into
 * PunchDamage, so the hit follows the animation and not the physics step. Freeze and attack share
 * currentCreature: freezing clears it, which keeps the reach test false until a target is set
 * again. TakeDamage leads to Dead once, guarded by _dead.
 */
#include "game/PNJ/Enemy.h"

#include <glm/geometric.hpp>

#include "engine/Animation/AnimationEvents.h"
#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "game/FightManager.h"
#include "game/PNJ/Creature.h"
#include "game/PNJ/FightLinks.h"
#include "game/Tools/IA.h"
#include "game/Tools/ThirdPersonCharacter.h"
#include "game/Utils/ResourcesManager.h"

namespace game {

static const bool registered = engine::RegisterComponent<Enemy>("Enemy");
// The strings are the names by which animation events find these methods, so renaming one here
// cuts the link to the clips that use it.
static const bool punchEvent = engine::RegisterAnimationEvent<Enemy>("PunchDamage", &Enemy::PunchDamage);
static const bool jumpEvent = engine::RegisterAnimationEvent<Enemy>("FxJumpImpact", &Enemy::FxJumpImpact);
static const bool simpleEvent = engine::RegisterAnimationEvent<Enemy>("FxSimpleImpact", &Enemy::FxSimpleImpact);

// Values worked out at run time, such as initialLife, initialColor, the target and the freeze
// state, are not visited.
void Enemy::VisitFields(engine::FieldVisitor& v) {
  v.Field("facultyType", facultyType);
  v.Field("thirdPersonCharacter", thirdPersonCharacter);
  v.Field("ia", ia);
  v.Field("sliderLife", sliderLife);
  v.Field("tLifeQuantity", tLifeQuantity);
  v.Field("skinnedMeshRenderer", skinnedMeshRenderer);
  v.Field("initialMaterial", initialMaterial);
  v.Field("disabledMaterial", disabledMaterial);
  v.Field("visual", visual);
  v.Field("distanceToFight", distanceToFight);
  v.Field("force", force);
  v.Field("speed", speed);
  v.Field("life", life);
}

void Enemy::Awake() {
  QBBehaviour::Awake();
  // Editor data: the enemy then stands where it spawned and its attacks show nothing.
  if (!thirdPersonCharacter)
    engine::Debug::LogError("Enemy '" + gameObject->name + "' has no thirdPersonCharacter; it will not animate", this);
  if (!ia) engine::Debug::LogError("Enemy '" + gameObject->name + "' has no ia; it will not walk", this);
}

void Enemy::Start() {
  Initialize();
  // The colour is read before any hit has tinted the skin; TakeDamage fades back to it after each
  // red flash.
  if (engine::Material* first = OwnSkin()) initialColor = first->color;
}

void Enemy::Initialize() {
  if (IA* nav = ia.Get()) nav->SetSpeed(static_cast<float>(speed));
  if (ThirdPersonCharacter* motor = thirdPersonCharacter.Get()) {
    // The halving is done on integers before the cast, so a speed of 5 gives an animator speed of
    // 2, not 2.5.
    motor->SetAnimatorSpeed(static_cast<float>(speed / 2));
    motor->StopAnimAttack();
  }
  if (engine::ui::Slider* bar = sliderLife.Get()) bar->SetValue(1);
  // The life set in the template becomes the full value of the bar, so life must hold its starting
  // value before this runs.
  initialLife = life;
  if (engine::ui::Text* label = tLifeQuantity.Get()) label->SetText(std::to_string(life));
}

void Enemy::GoToFight() {
  FightManager* fight = FightLinks::Fight();
  Creature* creature = fight ? fight->GetCreatureTarget() : nullptr;
  if (!creature) return;
  currentCreature = creature;
  // The walk target is set here and not in AttackMode, so an enemy can strike one creature while
  // its navigation still points at another.
  if (IA* nav = ia.Get()) nav->target = creature->transform;
  TurnToward(*creature);
}

void Enemy::FixedUpdate() {
  if (_dead) return;
  // The freeze runs before the reach test, so a thaw that finds a new target can already be
  // followed by an attack in the same step.
  if (_isFreeze) ProcessFreeze();
  if (CanAttackCreature()) AttackMode(currentCreature.Get());
}

bool Enemy::CanAttackCreature() const {
  const Creature* creature = FightLinks::Live(currentCreature);
  if (!creature) return false;
  // Height counts and the limit is included: a creature offset by (3, 0, 4) is 5 units away and is
  // reached with distanceToFight 5.
  return glm::length(creature->transform->position() - transform->position()) <= distanceToFight;
}

void Enemy::AttackMode(Creature* creature) {
  if (ThirdPersonCharacter* motor = thirdPersonCharacter.Get())
    motor->StartAnimAttack(ResourcesManager::GetAttackAnimationValue(facultyType));
  currentCreature = creature;
  if (creature) TurnToward(*creature);
}

void Enemy::StopAttackMode() {
  currentCreature = nullptr;
  if (ThirdPersonCharacter* motor = thirdPersonCharacter.Get()) motor->StopAnimAttack();
}

void Enemy::TurnToward(const Creature& creature) {
  // Attacks restart the turn on every step in reach. Without the kill, several turns would drive
  // the same transform at once.
  _turn.Kill();
  _turn = engine::Tween::LookAt(transform, creature.transform->position(), kTurnDuration, true);
}

// ------------------------------------------------------------------------------------------- freeze

void Enemy::SetFreeze(float duration) {
  _freezeTimeLimit = duration;
  // This clears currentCreature, and that is what keeps FixedUpdate from attacking during the
  // freeze.
  StopAttackMode();
  _isFreeze = true;
  SetSkin(disabledMaterial);
}

void Enemy::ProcessFreeze() {
  _freezeTimePassed += gameObject->world->Clock().fixedDeltaTime;
  // With a limit of 0.5 s and steps of 0.2 s, the sum runs 0.2, 0.4, 0.6 and the thaw comes on the
  // third step. The surplus of 0.1 s is dropped by the reset, so the next freeze counts from zero.
  if (_freezeTimePassed < _freezeTimeLimit) return;
  _freezeTimePassed = 0;
  _isFreeze = false;
  SetSkin(initialMaterial);
  FightManager* fight = FightLinks::Fight();
  if (Creature* creature = fight ? fight->GetCreatureTarget() : nullptr) AttackMode(creature);
}

void Enemy::SetSkin(engine::Material* material) {
  engine::SkinnedMeshRenderer* renderer = skinnedMeshRenderer.Get();
  // A missing initialMaterial blocks the frozen skin too, since the thaw would have nothing to put
  // back.
  if (!renderer || !initialMaterial || renderer->SlotCount() == 0) return;
  // The other slots keep their own copies; the first takes material and is then copied for this renderer.
  std::vector<engine::Material*> slots = renderer->materials();
  slots[0] = material ? material : initialMaterial;
  renderer->SetMaterials(slots);
  renderer->material();
}

void Enemy::SetPulse(float pulseForce) {
  const engine::Vector3 at = transform->position();
  // A pulseForce of 3 gives an offset between -6 and 6, drawn separately for x and z, so the
  // landing area is a square.
  const float a = engine::Random::Range(-2 * pulseForce, 2 * pulseForce);
  const float b = engine::Random::Range(-2 * pulseForce, 2 * pulseForce);
  // The agent takes each step of the jump as a move from outside and leaves the transform to it; after
  // the landing it walks on from the nearest mesh point.
  engine::Tween::Jump(transform, at + engine::Vector3(a, 0, b), 2, 2, 1);
}

// --------------------------------------------------------------------------------------- damage, death

bool Enemy::TakeDamage(int damage) {
  // Reading _dead first means a kill is answered with true once: life 3 hit for 5 drops to -2 and
  // returns true, and a further hit returns false and changes nothing.
  if (_dead) return false;
  life -= damage;
  SetLifeDisplay();
  if (engine::GameObject* model = visual.Get()) {
    engine::Transform* t = model->transform();
    // The rewind comes before localScale is read, so quick hits size each punch from the resting
    // scale and don't shrink the model step by step.
    engine::Tween::Rewind(t);
    engine::Tween::PunchScale(t, -0.1f * t->localScale(), 0.3f, 1, 1);
  }
  if (engine::Material* skin = OwnSkin()) {
    engine::Tween::MaterialColor(skin, engine::Color(1, 0, 0, 1), 0.3f);
    InvokeCallback(0.3f, [this] {
      // The skin is fetched again because a freeze or thaw within the 0.3 s may have replaced the
      // material that was tinted.
      if (engine::Material* now = OwnSkin()) engine::Tween::MaterialColor(now, initialColor, 0.1f);
    });
  }
  if (life > 0) return false;
  // Set before Dead, so that damage arriving while the death is being handled can't start a second
  // one.
  _dead = true;
  Dead();
  return true;
}

void Enemy::SetLifeDisplay() {
  // An initial life of 0 shows an empty bar.
  if (engine::ui::Slider* bar = sliderLife.Get())
    bar->SetValue(initialLife != 0 ? static_cast<float>(life) / static_cast<float>(initialLife) : 0.0f);
  if (engine::ui::Text* label = tLifeQuantity.Get()) label->SetText(std::to_string(life));
}

void Enemy::Dead() {
  // The sound rides on the puff, which outlives the enemy: under the enemy it would go with it at the end
  // of this frame.
  engine::GameObject* puff = FightLinks::Effect("Poof", transform->position(), 1);
  FightLinks::Sound("Poof", 0.3f, 0.9f, 1.0f, puff ? puff->transform() : transform, SoundKey());
  for (int i = 0; i < kCoins; ++i) DropMoney();
  // The enemy leaves the fight while its object still exists; the destruction is requested last.
  if (FightManager* fight = FightLinks::Fight()) fight->RemoveEnemy(this);
  engine::Destroy(gameObject);
}

void Enemy::DropMoney() {
  if (ResourcesManager* tables = RESOURCESMANAGER.Get()) tables->SpawnDroppedMoney(transform->position());
}

void Enemy::SetAnimationWin() {
  if (ThirdPersonCharacter* motor = thirdPersonCharacter.Get()) motor->SetAnimWin();
}

// ---------------------------------------------------------------------------------- animation events

void Enemy::PunchDamage(int factor) {
  Creature* creature = FightLinks::Live(currentCreature);
  if (!creature) return;
  // The sound is requested before the damage, while this enemy and its transform are sure to be
  // there. The damage is a plain product: factor 2 with force 10 deals 20.
  FightLinks::Sound(engine::Random::Range(0, 2) == 0 ? "Kick1" : "Kick2", 0.2f, 0.7f, 1.0f, transform, SoundKey());
  // The creature's death may end the fight and rebuild the level here: nothing follows the hit.
  creature->TakeDamage(factor * force);
}

void Enemy::FxJumpImpact() { FightLinks::Effect("JumpImpact", transform->position(), 1); }

void Enemy::FxSimpleImpact() {
  FightLinks::Effect("SimpleHit", transform->position() + engine::Vector3(0, 0, 1) + engine::Vector3(0, 1, 0), 1);
}

engine::Material* Enemy::OwnSkin() {
  engine::SkinnedMeshRenderer* renderer = skinnedMeshRenderer.Get();
  return renderer ? renderer->material() : nullptr;
}

// A key per enemy keeps the minimum gap between equal sounds to that enemy, so two enemies can
// play the same clip together.
std::string Enemy::SoundKey() const { return std::to_string(GetInstanceID()); }

}  // namespace game
