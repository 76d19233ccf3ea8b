#pragma once
// The opponent fighter, at the root of every enemy template of the level waves. This holds what the
// templates set (faculty and stats, the model root) and the fight state the fight reads.
#include "game/Utils/FacultyType.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class Creature;

class Enemy : public QBBehaviour {
 public:
  FacultyType facultyType = FacultyType::Placebo;  // selects the attack-animation value
  int initialLife = 0;                             // life at initialisation
  engine::Ref<engine::GameObject> visual;          // model root, punched on every hit
  float distanceToFight = 0;                       // world units: attack reach
  int force = 0;                                   // damage per unit of attack-event factor
  int speed = 0;                                   // navigation speed, units per second
  int life = 0;                                    // current life; no upper bound
  engine::Ref<Creature> currentCreature;           // current target; none while idle

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
