#pragma once
// The opponent fighter, at the root of every enemy template of the level waves. Spawned by the fight at the
// arena's enemy positions, it stands still until the order to attack, then walks to a random creature and
// attacks it within reach. Its attack animation's events deal the damage (PunchDamage) and show the hits.
// It flashes red and squashes on every hit, can be frozen and thrown by the skills, and drops five coins
// when it dies.
//
// Physics step: the freeze timer, then the reach test; while the target stays in reach the attack runs
// again every step, and the 0.2 s turn toward the target restarts (the previous turn is killed first).
// None of this runs while the time scale is 0, and a frame may hold several steps or none.
//
// It dies once: the hit that brings life to 0 or below runs the death (sound, effect, five coins, removal
// from the fight, destruction at the end of the frame); later damage is ignored. A creature whose
// destruction is queued is no target. The red flash and the frozen skin act on the renderer's own copy of
// its first material, never on the shared material assets.
#include <string>

#include "engine/Scene/Material.h"
#include "engine/Scene/SkinnedMeshRenderer.h"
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
  static constexpr float kTurnDuration = 0.2f;  // seconds, turn toward the target
  static constexpr int kCoins = 5;              // coins dropped at death

  FacultyType facultyType = FacultyType::Placebo;         // selects the attack-animation value
  engine::Ref<ThirdPersonCharacter> thirdPersonCharacter;  // character motor
  engine::Ref<IA> ia;                                      // navigation
  engine::Ref<engine::ui::Slider> sliderLife;              // life bar, 0..1
  engine::Ref<engine::ui::Text> tLifeQuantity;             // life as a decimal integer
  int initialLife = 0;                                     // life at initialisation
  engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;  // the model's renderer
  engine::Material* initialMaterial = nullptr;             // the normal skin
  engine::Material* disabledMaterial = nullptr;            // the frozen skin
  engine::Color initialColor = engine::Color::White();     // first material's colour on the first frame
  engine::Ref<engine::GameObject> visual;                  // model root, punched on every hit
  float distanceToFight = 0;                               // world units: attack reach
  int force = 0;                                           // damage per unit of attack-event factor
  int speed = 0;                                           // navigation speed, units per second
  int life = 0;                                            // current life; no upper bound
  engine::Ref<Creature> currentCreature;                   // current target; none while idle
  bool _isFreeze = false;                                  // frozen
  float _freezeTimePassed = 0;                             // seconds frozen, physics-step time
  float _freezeTimeLimit = 0;                              // seconds, length of the current freeze

  // Navigation speed, animator speed speed / 2 (whole division), attack stopped, full life bar.
  void Initialize();
  // Takes a random creature as target and walks to it; with none, keeps the current target.
  void GoToFight();
  // Starts the attack animation on creature and turns toward it; the walk target stays.
  void AttackMode(Creature* creature);
  // Drops the target creature and the attack; the walk target stays.
  void StopAttackMode();
  // A live target within distanceToFight (straight-line 3D distance).
  bool CanAttackCreature() const;
  // Freezes for duration seconds: attack stopped, frozen skin. The time already spent frozen is kept, so a
  // second freeze only replaces the limit.
  void SetFreeze(float duration);
  // One physics step of the freeze; at the limit: thaw, normal skin, and an attack on a random creature
  // wherever it stands (none left: the thaw ends there).
  void ProcessFreeze();
  // Puts material (none: initialMaterial) in the renderer's first slot, as this renderer's own copy; nothing
  // without a renderer or an initialMaterial.
  void SetSkin(engine::Material* material);
  // A 1 s jump of height 2 (two hops) to a random point up to 2 x force away on each horizontal axis. It
  // lands on the navigation mesh.
  void SetPulse(float force);
  // life -= damage (negative heals), life bar and label, hit punch and red flash; death at 0 or below.
  // Answers whether this hit killed; a dead enemy ignores damage and answers false.
  bool TakeDamage(int damage);
  bool IsDead() const { return _dead; }
  // Effect and sound "Poof" (the sound anchored on the effect), five coins, removal from the fight,
  // destruction at the end of the frame.
  void Dead();
  // One coin at the enemy's position that hops and flies to the player.
  void DropMoney();
  void SetAnimationWin();
  // Animation event: deals factor x force to the current target wherever it stands (factor 0 deals 0).
  void PunchDamage(int factor);
  // Animation events: "JumpImpact" at the enemy, "SimpleHit" one unit ahead and up (world axes).
  void FxJumpImpact();
  void FxSimpleImpact();

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  void TurnToward(const Creature& creature);
  void SetLifeDisplay();
  // The renderer's own copy of its first material; nullptr without a renderer or a slot.
  engine::Material* OwnSkin();
  std::string SoundKey() const;

  engine::Tween _turn;
  bool _dead = false;
};

}  // namespace game
