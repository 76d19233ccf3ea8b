#pragma once
// The sliding laboratory door: it opens (door down to world height -3 in 0.2 s) when the player's model or
// a creature enters its trigger volume and closes (back to 0) when one leaves, also while another stays.
#include "game/Utils/QBBehaviour.h"

namespace game {

class Gate : public QBBehaviour {
 public:
  engine::Ref<engine::Transform> door;  // the part that slides

  void Open();
  void Close();

  void VisitFields(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
