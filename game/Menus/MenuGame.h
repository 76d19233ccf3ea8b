#pragma once
// In-game menu (the HUD): the camera-toggle button and the panels that the laboratory's kiosks and floor
// buttons open and close. Panels are switched on and off here; their zoom and contents belong to the HUD.
#include "engine/GameObject.h"
#include "engine/UI/Text.h"
#include "game/Menus/AMenu.h"

namespace engine::ui {
class Text;
}

namespace game {

class MenuGame : public AMenu {
 public:
  engine::Ref<engine::GameObject> bToggleCamera;                 // the camera-toggle button's object
  engine::Ref<engine::GameObject> uIFightButton;                 // the fight button panel
  engine::Ref<engine::GameObject> uIComputeur;                   // the computer's free-cash panel
  engine::Ref<engine::GameObject> uIAssistanteUpgradeContainer;  // the assistant's cash-for-an-ad panel
  int cashToGive = 0;                 // the assistant's reward in money (coins of 10)
  bool isComputeurDisplayed = false;  // the computer panel is open

  // The registered game's HUD, or none.
  static MenuGame* Current();

  // Closes the fight-button, assistant and computer panels.
  void HideUi();
  // Opens the fight-button panel (the fight floor button is stood on while armed).
  void DisplayFightButton();
  // Opens the capacity-upgrade panel (the pad beside the stack is stood on).
  void DisplayUIUpgradePrepareFightZone();
  // Opens the computer panel.
  void DisplayComputeurUi();
  // cashToGive := level x 100, then opens the assistant panel.
  void DisplayAssistanteUi(int level);
  engine::Ref<engine::ui::Text> tMoney;  // the money label

  // The money label shows the balance as a decimal integer.
  void SetMoney(int money);

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
