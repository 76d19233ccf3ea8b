#pragma once
// The plain pay-by-standing pad: the pay-pad procedure without keys, gate or sound. It starts at its
// configured price in every run and, once paid, shows its toBuy objects and takes no more coins that run.
#include <vector>

#include "engine/GameObject.h"
#include "game/Laboratory/PayPadHolder.h"

namespace game {

enum class PropsType : int { Niche = 0 };

class Buyable : public PayPadHolder {
 public:
  PropsType propsType = PropsType::Niche;  // not read
  std::vector<engine::Ref<engine::GameObject>> toBuy;  // shown when paid

  // Each toBuy object shown with a "Poof" at the pad; the price display hidden. No sound.
  void SetUnlock() override;
  // toBuy hidden, the price display shown with the price.
  void Setlock() override;
  StartUp StartUpVariant() const override { return StartUp::Plain; }

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Start() override { StartUpPad(); }
};

}  // namespace game
