/*
 * Breaks the prop: Hit leads to Kill, which drops the pieces, spawns the effect and then destroys
 * the object. An unset template is logged and skipped, so the prop still goes.
 */
#include "game/Map/Minable.h"

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace game {

static const bool registered = engine::RegisterComponent<Minable>("Minable");

void Minable::VisitFields(engine::FieldVisitor& v) {
  v.Field("woodPref", woodPref);
  v.Field("breakFxPref", breakFxPref);
}

void Minable::Hit() { Kill(); }

void Minable::Kill() {
  if (_broken) return;
  // Set before anything spawns, so a second hit in the same frame returns above and drops nothing
  // more.
  _broken = true;
  Drop();
  if (breakFxPref)
    engine::Instantiate(breakFxPref.asset, transform->position(), engine::math::Euler(-90, 0, 0));
  else
    engine::Debug::LogError("Minable '" + gameObject->name + "' has no breakFxPref; no break effect", this);
  engine::Destroy(gameObject);
}

void Minable::Drop() {
  if (!woodPref) {
    engine::Debug::LogError("Minable '" + gameObject->name + "' has no woodPref; nothing dropped", this);
    return;
  }
  // The integer Range excludes its upper bound, so the + 1 makes 14 reachable.
  const int n = engine::Random::Range(kMinDrop, kMaxDrop + 1);
  for (int i = 0; i < n; ++i)
    engine::Instantiate(woodPref.asset, transform->position(), engine::Quaternion(1, 0, 0, 0));
}

}  // namespace game
