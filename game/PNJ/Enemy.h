#pragma once
// The opponent fighter, at the root of every enemy template of the level waves. Spawned by the fight
// manager, it stands still until the order to attack, then walks to a random creature and attacks it once
// within reach (tested on every physics step). It takes damage from the creatures' attack events, dies once
// (five coins, out of the fight, destroyed at the end of the frame) and takes no damage once dead.
//
// A target is live while its object exists and is not queued for destruction. Its attack clips deal damage
// through PunchDamage on the current target at any distance.
#include "engine/Tween/Tween.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "game/Utils/FacultyType.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class Creature;
class IA;
class ThirdPersonCharacter;

class Enemy : public QBBehaviour {
 public:
  static constexpr int kCoins = 5;  // coins dropped at death

  FacultyType facultyType = FacultyType::Placebo;  // selects the attack-animation value
  engine::Ref<ThirdPersonCharacter> thirdPersonCharacter;  // character motor
  engine::Ref<IA> ia;                              // navigation
  engine::Ref<engine::ui::Slider> sliderLife;      // life bar, 0..1
  engine::Ref<engine::ui::Text> tLifeQuantity;     // life as a decimal integer
  int initialLife = 0;                             // life at initialisation
  engine::Ref<engine::GameObject> visual;          // model root, punched on every hit
  float distanceToFight = 0;                       // world units: attack reach
  int force = 0;                                   // damage per unit of attack-event factor
  int speed = 0;                                   // navigation speed, m/s
  int life = 0;                                    // current life; no upper bound
  engine::Ref<Creature> currentCreature;           // current target; none while idle

  // Speeds, attack stopped, life display full.
  void Initialize();
  // A random creature of the fight becomes the target; with none, the old target stays.
  void GoToFight();
  void AttackMode(Creature* creature);
  void StopAttackMode();
  // The live target is within distanceToFight (straight 3D distance).
  bool CanAttackCreature() const;
  // life -= damage, life display, squash, death at 0 or less; answers whether the enemy is dead. Nothing once dead.
  bool TakeDamage(int damage);
  void Dead();
  void DropMoney();
  void SetAnimationWin();
  // Attack-clip event: factor x force to the live target (a factor of 0 deals nothing), with a kick sound.
  void PunchDamage(int factor);
  void FxJumpImpact();
  void FxSimpleImpact();

  bool IsDead() const { return _isDead; }

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  bool HasLiveCreature() const;
  void TurnToward(const engine::Vector3& point);

  engine::Tween _turn;
  bool _isDead = false;
};

}  // namespace game
