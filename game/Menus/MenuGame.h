#pragma once
// In-game menu (the HUD) of the state Playing: the money label, the back and settings buttons, and the
// panels that the laboratory's kiosks and floor buttons open: the computer's free cash, the assistant's cash
// for a rewarded ad, the robot stats, the fight button and the fight-zone capacity upgrade; plus the skin
// button, the camera toggle and the rating prompt's reward.
//
// Panels open with a zoom-in (scale 0 to 1, 0.6 s, out-back) and close with a zoom-out (to 0 in 0.3 s, then
// switched off). Each zoom first kills the panel's running tweens, so a close still under way never switches
// off a panel opened again; a closing panel takes no input (its canvas group), an opened one takes it again.
//
// Free cash: while the computer panel is open the timer refreshes once a second from the UTC clock and the
// stored last-claim time ("0" or a bad value: never claimed). Claimable once more than cashTimeToWait
// seconds have passed; it stays claimable until claimed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/Menus/AMenu.h"

namespace fennick {
class QBRatePopup;
}

namespace game {

class MapManager;

class MenuGame : public AMenu {
 public:
  static constexpr int kCapacityPrice = 150;  // money for the next capacity level

  engine::Ref<engine::ui::Button> bBack;
  engine::Ref<engine::ui::Button> bSetting;
  engine::Ref<engine::ui::Text> tMoney;  // the money label
  engine::Ref<engine::GameObject> uIUpgradePrepareFightZone;  // the capacity panel
  engine::Ref<engine::ui::Button> bFightZoneCapacity;
  engine::Ref<engine::GameObject> uIRobotBuildButton;  // container of the robot panel
  engine::Ref<engine::Transform> uIRobotStatsPanel;    // its sliding stats panel
  engine::Ref<engine::ui::Image> uIRobotBackground;
  engine::Ref<engine::ui::Button> bStartRobot;
  engine::Ref<engine::ui::Button> bStopRobot;
  engine::Ref<engine::ui::Text> tForce, tSpeed, tLife;
  engine::Ref<engine::GameObject> uIFightButton;  // the fight button panel
  engine::Ref<engine::ui::Button> bFight;
  engine::Ref<engine::GameObject> uIAssistanteUpgradeContainer;  // the assistant's cash-for-an-ad panel
  engine::Ref<engine::ui::Button> bCash;
  engine::Ref<engine::ui::Text> tCashQuantity;
  int cashToGive = 0;  // the assistant's reward in money (coins of 10)
  engine::Ref<engine::GameObject> uIComputeur;  // the computer's free-cash panel
  bool isComputeurDisplayed = false;  // the computer panel is open and its timer runs
  bool canGetFreeCash = false;        // the free cash can be claimed
  float timeLeft = 0;                 // seconds since the last claim (despite its name)
  float cashTimer = 0;                // seconds towards the next refresh
  engine::Ref<engine::ui::Text> textTimeLeft;
  engine::Ref<engine::ui::Button> bCloseComputeur;
  engine::Ref<engine::ui::Button> bFreeCash100;
  int cashTimeToWait = 1200;  // seconds between two free-cash claims
  engine::Ref<engine::ui::Button> bSkinMenu;
  engine::Ref<AMenu> menuSkin;
  engine::Ref<fennick::QBRatePopup> ratePopup;
  engine::Ref<engine::GameObject> bToggleCamera;  // the camera-toggle button's object

  // The UTC clock in whole seconds since 1970 (a member so that tests can set the time).
  std::function<int64_t()> utcNow;

  // The registered game's HUD, or none.
  static MenuGame* Current();

  // Shows the menu, closes every panel, and from stored level 4 on asks the rating prompt to show.
  void Display() override;
  // Closes the capacity, fight-button, assistant and computer panels (zoom-out), hides the robot panel at
  // once and the skin button.
  void HideUi();
  // Label := the balance; a punch of the label (its earlier tweens rewound first).
  void SetMoney(int money);
  // The current model's balance covers moneyToNeed.
  bool HaveEnoughtMoney(int moneyToNeed) const;
  // Opens the fight-button panel; not while a fight runs.
  void DisplayFightButton();
  void DisplayUIUpgradePrepareFightZone();
  // Opens the computer panel and refreshes its timer at once.
  void DisplayComputeurUi();
  void HideComputeurUI();
  // cashToGive := level x 100, then opens the assistant panel.
  void DisplayAssistanteUi(int level);
  // tCashQuantity := "x" + cashToGive.
  void SetUiAssistante();
  // The robot panel: the container on, the stats panel off to x 1800, the background fades to 0.7, then
  // the stats panel slides to x 350.
  void DisplayRobotBuildButton();
  // init: the container off at once. Otherwise the stats panel slides out, then the background fades out.
  void RemoveRobotBuildButton(bool init);
  void SetRobotForce(int value);  // tForce := value x 12
  void SetRobotSpeed(int value);  // tSpeed := value x 17
  void SetRobotLife(int value);   // tLife := value
  void DisplaySkinMenu();
  // Panel zoom: a true opens obj, a false closes it (see the header comment).
  void ZoomIn(engine::GameObject* obj, bool a);

  // Free cash.
  void RefreshComputeurUI();
  void SetTimerCashAvailable();
  // The remaining time, minutes and two-digit seconds ("19:59", "0:05").
  std::string GetCashTimer() const;
  void GetFreeCash();

  // The buttons' actions.
  void Back();
  void BuyCapacity();
  void LaunchFight();
  void WatchAdForCash();
  void StartRobot();
  void StopRobot();

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static MapManager* Maps();
  void Wire(const engine::Ref<engine::ui::Button>& button, void (MenuGame::*action)());

  std::vector<engine::ScopedConnection> links;
  std::optional<std::string> reportedClaimTime;  // the bad stored claim time already logged
};

}  // namespace game
