#pragma once
// Home menu: the level label, the play button (behind an interstitial) and the settings button ("SelectButton",
// then the settings window; no interstitial). Shown
// after a win it starts the next level at once, inside its own Display.
#include "engine/Event.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/Menus/AMenu.h"

namespace game {

class MenuHome : public AMenu {
 public:
  engine::Ref<engine::ui::Button> bPlay;
  engine::Ref<engine::ui::Button> bSetting;
  engine::Ref<engine::ui::Text> tCurrentLevel;  // "LEVEL " + the stored level
  bool isDisplayingAfterWin = false;  // set by the win menu: the next Display enters Playing

  // Shows the menu and its level label; after a win, enters Playing at once.
  void Display() override;
  // Interstitial, then "SelectButton" and the state Playing.
  void Play();

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::ScopedConnection playLink, settingLink;
};

}  // namespace game
