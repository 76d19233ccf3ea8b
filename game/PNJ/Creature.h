#pragma once
// The player's fighter: every creature released by an Ovitron or the solar builder, the robots and the
// titan carry one at the root of their template. This holds what the templates set (faculty and stats,
// the stack hand-over timing, the model root) and the fight state the laboratory and the fight read.
#include "engine/Math.h"
#include "game/Utils/FacultyType.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class Enemy;
class SkillManager;

class Creature : public QBBehaviour {
 public:
  FacultyType facultyType = FacultyType::Placebo;  // selects the attack-animation value
  int initialLife = 0;                             // life at initialisation; the life bar's full value
  bool isAutoGoToFight = false;                    // hands itself to the stack 1 s after its start
  engine::Ref<engine::GameObject> visual;          // model root, punched on every hit
  float distanceToFight = 0;                       // world units: reach for a first attack
  int force = 0;                                   // damage per unit of attack-event factor
  int speed = 0;                                   // navigation speed (units per second) and animator speed
  int life = 0;                                    // current life; no upper bound
  bool canDropMoney = false;                       // money drop of the more-content variant
  engine::Ref<Enemy> currentEnemy;                 // current target; none while idle
  engine::Ref<SkillManager> skillManager;          // the creature's skill; none without one
  bool isInFight = false;                          // set by the fight manager
  engine::Color endColor{0, 1, 0, 1};              // colour-pulse target of the more-content variant
  float duration = 0.5f;                           // seconds, one leg of the colour pulse

  // life := life - damage (a negative damage heals). Stand-in until the creature's fight logic lands.
  void TakeDamage(int damage);

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
