#pragma once
// In-game menu (the HUD); holds the camera-toggle button and the money label.
#include "engine/GameObject.h"
#include "game/Menus/AMenu.h"

namespace engine::ui {
class Text;
}

namespace game {

class MenuGame : public AMenu {
 public:
  engine::Ref<engine::GameObject> bToggleCamera;  // the camera-toggle button's object
  engine::Ref<engine::ui::Text> tMoney;            // the money label

  // The money label shows the balance as a decimal integer.
  void SetMoney(int money);

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
