#pragma once
// Win menu: plays "Win" when shown and hides unlockUI; its next button (behind an interstitial) cleans the
// fight and the laboratory and goes home with the home menu told to start the next level at once.
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/UI/Button.h"
#include "game/Menus/AMenu.h"

namespace game {

class MenuWin : public AMenu {
 public:
  engine::Ref<engine::ui::Button> bNext;
  engine::Ref<engine::GameObject> unlockUI;  // switched off on every display

  void Display() override;
  // Interstitial, then "SelectButtonWinLose", CleanFight, CleanLaboratory, the home menu's
  // isDisplayingAfterWin and the state Home (which enters Playing at once).
  void Next();

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::ScopedConnection nextLink;
};

}  // namespace game
