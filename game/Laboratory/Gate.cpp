/*
 * Turns trigger crossings into short tweens of the door's height. No count of those inside is
 * kept, so the latest crossing decides where the door goes.
 */
#include "game/Laboratory/Gate.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/Physics/Collider.h"
#include "engine/Tween/Tween.h"

namespace game {

static const bool registered = engine::RegisterComponent<Gate>("Gate");

namespace {
bool Opens(const engine::Collider* other) {
  return other && (other->gameObject->CompareTag("Character") || other->gameObject->CompareTag("Creature"));
}
}  // namespace

void Gate::VisitFields(engine::FieldVisitor& v) { v.Field("door", door); }

void Gate::Open() {
  // The target is a fixed height, not an offset, so opening an already open door does not lower it
  // further.
  if (engine::Transform* d = door.Get()) engine::Tween::MoveY(d, -3, 0.2f);
}

void Gate::Close() {
  if (engine::Transform* d = door.Get()) engine::Tween::MoveY(d, 0, 0.2f);
}

void Gate::OnTriggerEnter(engine::Collider* other) {
  if (Opens(other)) Open();
}

void Gate::OnTriggerExit(engine::Collider* other) {
  if (Opens(other)) Close();
}

}  // namespace game
