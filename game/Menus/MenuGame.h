#pragma once
// In-game menu (the HUD); holds the camera-toggle button.
#include "engine/GameObject.h"
#include "game/Menus/AMenu.h"

namespace game {

class MenuGame : public AMenu {
 public:
  engine::Ref<engine::GameObject> bToggleCamera;  // the camera-toggle button's object

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
