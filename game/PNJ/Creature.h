#pragma once
// The player's fighter: every creature released by an Ovitron or the solar builder, the robots and the
// titan carry one at the root of their template. It owns the fighter's stats and life, hands the newborn
// creature to the laboratory's stack (or to its trash list when the stack is full), picks and attacks
// enemies during a fight, takes damage and heals, dies once, and spawns the hit effects its attack clips ask
// for. Walking is its IA's, animation its motor's, the fight orchestration the FightManager's.
//
// Life cycle: first frame Initialize (the titan waits for its activation to hand itself over); 1 s later on
// a stack slot or in the trash list; in a fight from SetFightOn, re-targeted on every death; then dead
// (removed from the lists, destroyed at the end of the frame) or destroyed by a clean-up.
//
// A target is live while its object exists and is not queued for destruction. Damage lands only through the
// attack clips' PunchDamage events, on the current target, at any distance. A dead creature takes no more
// damage and dies only once.
#include "engine/Math.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "game/Utils/FacultyType.h"
#include "game/Utils/QBBehaviour.h"

namespace engine {
class Material;
}

namespace game {

class Enemy;
class IA;
class SkillManager;
class ThirdPersonCharacter;

class Creature : public QBBehaviour {
 public:
  FacultyType facultyType = FacultyType::Placebo;     // selects the attack-animation value
  engine::Ref<IA> ia;                                  // navigation
  engine::Ref<ThirdPersonCharacter> thirdPersonCharacter;  // character motor
  engine::Ref<engine::ui::Canvas> canvasLife;         // life display; the titan switches it on when activated
  engine::Ref<engine::ui::Slider> sliderLife;         // life bar, 0..1
  engine::Ref<engine::ui::Text> tLifeQuantity;        // life as a decimal integer
  engine::Ref<SkillManager> skillManager;             // the creature's skill, if any
  int initialLife = 0;                                 // life at initialisation; the life bar's full value
  bool isAutoGoToFight = false;                        // hands itself to the stack 1 s after its start
  engine::Ref<engine::GameObject> visual;              // model root, punched on every hit
  float distanceToFight = 0;                           // world units: reach for a first attack
  int force = 0;                                       // damage per unit of attack-event factor
  int speed = 0;                                       // navigation speed (m/s) and animator speed
  int life = 0;                                        // current life; no upper bound
  bool canDropMoney = false;                           // money drop of the more-content variant
  engine::Ref<Enemy> currentEnemy;                     // current target; none while idle
  bool isInFight = false;                              // set by the fight manager
  engine::RoutineId dropMoneyRoutine = 0;              // money drop of the more-content variant, or 0
  engine::Ref<engine::Material> creatureMaterial;      // the model's own material, pulsed in that variant
  engine::Color endColor{0, 1, 0, 1};                  // colour-pulse target of that variant
  float duration = 0.5f;                               // seconds, one leg of the colour pulse

  static constexpr float kTurnDuration = 0.2f;  // seconds: turning toward a target
  static constexpr float kHandOverDelay = 1;    // seconds from initialisation to the stack hand-over
  static constexpr float kDropMoneyDelay = 10;  // seconds between drops of the more-content variant

  // Attack stopped, life display full, speeds, and the hand-over 1 s later (the titan's comes with its
  // activation). Runs on the first frame, and again when the titan builder rewrites the titan's stats.
  void Initialize();
  // Walks to the next free stack slot and joins the stack, or joins the trash list when the stack is full.
  void PrepareToFight();
  void SetFightOn() { isInFight = true; }
  void SetFightOff() { isInFight = false; }
  // The navigation target.
  void GoToTarget(engine::Transform* target);
  // A random enemy of the fight becomes the target (its attack animation goes on; the skill gauge starts
  // with the first target); with none left, the attack stops and the gauge stops and hides.
  void GoToFight();
  // Starts the faculty's (or the titan's) attack animation and turns toward enemy, which becomes the target.
  void AttackMode(Enemy* enemy);
  // No target, no navigation target, attack stopped.
  void StopAttackMode();
  // The live target is within distanceToFight (straight 3D distance).
  bool CanAttackEnemy() const;
  // life -= damage (a negative damage heals, without upper bound), life display, squash; dies at 0 or less.
  // Nothing once dead.
  void TakeDamage(int damage);
  // "Poof" sound and effect, out of the fight (which may end the level), object destroyed.
  void Dead();
  // The win pose.
  void SetAnimationWin();
  // Attack-clip event: force x factor (a factor of 0 counts as 1) to the live target, with a kick sound
  // ("Laser" for a robot). Nothing without a live target.
  void PunchDamage(int factor);
  // Attack-clip effect events (size 2) at the live target, else at the creature.
  void FxRedHitImpact();
  void FxSlashRed();
  void FxJumpImpact();
  void FxSimpleImpact();
  void FxLaserImpact();
  // A floating "-damage" over the creature for 0.5 s, for a damage of 1 or more.
  void SpawnDamageText(int damage);
  // The more-content variant: a coin with "PoofMoney", a coin every delay seconds, the colour pulse.
  void DropMoney();
  engine::RoutineId DropMoneyEveryXSeconds(float delay);
  void OscillateColor();

  bool IsDead() const { return _isDead; }

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  bool HasLiveEnemy() const;
  // Target := enemy, navigation toward it, and a turn toward it.
  void Target(Enemy* enemy);
  void TurnToward(const engine::Vector3& point);
  // The live target's position, else the creature's.
  engine::Vector3 Anchor() const;
  float AttackValue() const;
  void SetSpeeds(float animatorSpeed);

  engine::Tween _turn;
  bool _isDead = false;
};

}  // namespace game
