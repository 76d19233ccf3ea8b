#pragma once
// Lose menu: plays "Lose" when shown; its retry button (behind an interstitial) cleans the fight and the
// laboratory and goes home, where the same map is rebuilt.
#include "engine/Event.h"
#include "engine/UI/Button.h"
#include "game/Menus/AMenu.h"

namespace game {

class MenuLose : public AMenu {
 public:
  engine::Ref<engine::ui::Button> bRetry;

  void Display() override;
  // Interstitial, then "SelectButtonWinLose", CleanFight, CleanLaboratory and the state Home.
  void Retry();

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::ScopedConnection retryLink;
};

}  // namespace game
