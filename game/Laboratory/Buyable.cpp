/*
 * Gives the pay pad its locked and bought looks by passing the toBuy list to the base class
 * helpers, with the pad's position when bought.
 */
#include "game/Laboratory/Buyable.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"

namespace game {

static const bool registered = engine::RegisterComponent<Buyable>("Buyable");

void Buyable::VisitFields(engine::FieldVisitor& v) {
  v.Field("propsType", propsType);
  v.Field("toBuy", toBuy);
  PayPadHolder::VisitFields(v);
}

void Buyable::SetUnlock() { ShowBought(toBuy, transform->position()); }

void Buyable::Setlock() {
  HideBought(toBuy);
  ShowCost();
}

}  // namespace game
