/*
 * Drives the HUD: buttons wired once in Start call actions that spend or grant money, start fights
 * and move the camera, while kiosks and floor buttons open panels through the Display methods.
 * ZoomIn is the shared path for opening and closing most panels; the robot panel has its own slide
 * and fade. Free cash is a small state machine: Update triggers a refresh, the refresh computes
 * timeLeft from the clock and the stored claim, and canGetFreeCash latches until GetFreeCash
 * clears it. Game, player and map objects are looked up at the time of use, so a missing one skips
 * its step.
 */
#include "game/Menus/MenuGame.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/CanvasGroup.h"
#include "fennick/AdsManager.h"
#include "fennick/QBManager.h"
#include "fennick/QBRatePopup.h"
#include "game/Cam.h"
#include "game/Game.h"
#include "game/Laboratory/FightStack/FightManager.h"
#include "game/Laboratory/FightStack/UpgradePrepareFightZone.h"
#include "game/Laboratory/RobotBuilder.h"
#include "game/Map/MapManager.h"
#include "game/Player/Character.h"
#include "game/Player/Player.h"
#include "game/Utils/DataManager.h"

namespace game {

static const bool registered = engine::RegisterComponent<MenuGame>("MenuGame");

namespace {

constexpr float kZoomInDuration = 0.6f;   // seconds
constexpr float kZoomOutDuration = 0.3f;  // seconds
// Must stay above cashTimeToWait: it is compared with the wait like a real elapsed time, and 99999
// > 1200 makes a player without a claim eligible at once.
constexpr float kNeverClaimed = 99999;    // seconds since a claim that never happened
constexpr float kStatsHiddenX = 1800;     // local x of the robot stats panel off screen
constexpr float kStatsShownX = 350;

// Seconds since 1970 in decimal, the whole text; none for anything else.
std::optional<int64_t> ParseUnixSeconds(const std::string& text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Both checks are needed: from_chars stops at the first bad character without an error, so "12a"
  // gives 12 with ptr short of the end. Empty text fails through ec.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Takes a handle, not a pointer, so a tween's completion can call it after the object has been
// destroyed.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void SetLabel(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

}  // namespace

void MenuGame::VisitFields(engine::FieldVisitor& v) {
  v.Field("bBack", bBack);
  v.Field("bSetting", bSetting);
  v.Field("tMoney", tMoney);
  v.Field("uIUpgradePrepareFightZone", uIUpgradePrepareFightZone);
  v.Field("bFightZoneCapacity", bFightZoneCapacity);
  v.Field("uIRobotBuildButton", uIRobotBuildButton);
  v.Field("uIRobotStatsPanel", uIRobotStatsPanel);
  v.Field("uIRobotBackground", uIRobotBackground);
  v.Field("bStartRobot", bStartRobot);
  v.Field("bStopRobot", bStopRobot);
  v.Field("tForce", tForce);
  v.Field("tSpeed", tSpeed);
  v.Field("tLife", tLife);
  v.Field("uIFightButton", uIFightButton);
  v.Field("bFight", bFight);
  v.Field("uIAssistanteUpgradeContainer", uIAssistanteUpgradeContainer);
  v.Field("bCash", bCash);
  v.Field("tCashQuantity", tCashQuantity);
  v.Field("cashToGive", cashToGive);
  v.Field("uIComputeur", uIComputeur);
  v.Field("textTimeLeft", textTimeLeft);
  v.Field("bCloseComputeur", bCloseComputeur);
  v.Field("bFreeCash100", bFreeCash100);
  v.Field("cashTimeToWait", cashTimeToWait);
  v.Field("bSkinMenu", bSkinMenu);
  v.Field("menuSkin", menuSkin);
  v.Field("ratePopup", ratePopup);
  v.Field("bToggleCamera", bToggleCamera);
}

MenuGame* MenuGame::Current() {
  Game* g = GAME.Get();
  return g ? g->menuGame.Get() : nullptr;
}

MapManager* MenuGame::Maps() {
  Game* g = GAME.Get();
  return g ? g->currentMapManager.Get() : nullptr;
}

void MenuGame::Awake() {
  AMenu::Awake();
  // Set only when empty, so a clock assigned before Awake is kept.
  if (!utcNow) utcNow = &engine::Time::UtcNowSeconds;
}

// The connection's lambda captures this, so it is kept in links, which belongs to the menu. An
// unassigned button is skipped and the others still get wired.
void MenuGame::Wire(const engine::Ref<engine::ui::Button>& button, void (MenuGame::*action)()) {
  if (engine::ui::Button* b = button.Get()) links.push_back(b->onClick.Connect([this, action] { (this->*action)(); }));
}

void MenuGame::Start() {
  Wire(bFreeCash100, &MenuGame::GetFreeCash);
  Wire(bBack, &MenuGame::Back);
  links.push_back(WireSettings(bSetting.Get(), false));
  Wire(bFightZoneCapacity, &MenuGame::BuyCapacity);
  Wire(bFight, &MenuGame::LaunchFight);
  Wire(bCloseComputeur, &MenuGame::HideUi);
  Wire(bStartRobot, &MenuGame::StartRobot);
  Wire(bStopRobot, &MenuGame::StopRobot);
  Wire(bCash, &MenuGame::WatchAdForCash);
  if (engine::ui::Button* b = bSkinMenu.Get())
    links.push_back(b->onClick.Connect([this] {
      if (AMenu* skins = menuSkin.Get()) skins->Display();
    }));
  if (fennick::QBRatePopup* prompt = ratePopup.Get())
    links.push_back(prompt->onComplete.Connect([](bool rated) {
      // The reward is paid only for a completed rating, and only if a character exists at that
      // moment.
      if (Character* c = Character::Current(); c && rated) c->AddMoney(200);
    }));
  // Writes the initial cashToGive to the label, before any kiosk has set a level.
  SetUiAssistante();
}

// --- Display and panels -----------------------------------------------------------------------------------

void MenuGame::Display() {
  AMenu::Display();
  HideUi();
  DataManager* data = DATAMANAGER.Get();
  if (data && data->GetLevel() >= 4)
    if (fennick::QBRatePopup* prompt = ratePopup.Get()) prompt->Show(-1);
}

void MenuGame::HideUi() {
  ZoomIn(uIUpgradePrepareFightZone.Get(), false);
  ZoomIn(uIFightButton.Get(), false);
  ZoomIn(uIAssistanteUpgradeContainer.Get(), false);
  ZoomIn(uIComputeur.Get(), false);
  // Stops the refresh in Update at once, while the panel is still zooming out.
  isComputeurDisplayed = false;
  RemoveRobotBuildButton(true);
  if (engine::ui::Button* b = bSkinMenu.Get()) b->gameObject->SetActive(false);
}

void MenuGame::ZoomIn(engine::GameObject* obj, bool a) {
  if (!obj) return;
  engine::Transform* t = obj->transform();
  engine::Tween::Kill(t);
  // The canvas group is added on first use, so a panel need not carry one. Input is switched
  // before the animation starts, which is why a closing panel cannot be clicked during its 0.3 s.
  auto* group = obj->GetComponent<engine::ui::CanvasGroup>();
  if (!group) group = obj->AddComponent<engine::ui::CanvasGroup>();
  group->interactable = a;
  group->blocksRaycasts = a;
  if (a) {
    obj->SetActive(true);
    engine::Tween::Scale(t, 1.0f, kZoomInDuration).From(engine::Vector3(0)).SetEase(engine::Ease::OutBack);
  } else {
    // The panel may be destroyed before the zoom-out ends, so the completion holds a handle.
    engine::Ref<engine::GameObject> panel(obj);
    engine::Tween::Scale(t, 0.0f, kZoomOutDuration).OnComplete([panel] { SetActive(panel, false); });
  }
}

void MenuGame::SetMoney(int money) {
  engine::ui::Text* label = tMoney.Get();
  if (!label) return;
  label->SetText(std::to_string(money));
  // Rewound, then killed: the earlier punch leaves the label at its rest scale and no paused tween behind.
  engine::Tween::Rewind(label->transform);
  engine::Tween::Kill(label->transform);
  engine::Tween::PunchScale(label->transform, engine::Vector3(0.1f), 0.25f, 1, 1);
}

bool MenuGame::HaveEnoughtMoney(int moneyToNeed) const {
  Character* c = Character::Current();
  // Without a character the answer is no, so a purchase is refused. An exact balance is enough:
  // 150 covers a price of 150.
  return c && c->money >= moneyToNeed;
}

void MenuGame::DisplayFightButton() {
  MapManager* maps = Maps();
  FightManager* fights = maps ? maps->fightManager.Get() : nullptr;
  if (fights && fights->IsFightRunning()) return;
  ZoomIn(uIFightButton.Get(), true);
}

void MenuGame::DisplayUIUpgradePrepareFightZone() { ZoomIn(uIUpgradePrepareFightZone.Get(), true); }

void MenuGame::DisplayComputeurUi() {
  isComputeurDisplayed = true;
  RefreshComputeurUI();
  ZoomIn(uIComputeur.Get(), true);
}

void MenuGame::HideComputeurUI() {
  ZoomIn(uIComputeur.Get(), false);
  isComputeurDisplayed = false;
}

void MenuGame::DisplayAssistanteUi(int level) {
  // Set before the label is written, because SetUiAssistante prints this field. Level 3 gives 300
  // and the text "x300".
  cashToGive = level * 100;
  SetUiAssistante();
  ZoomIn(uIAssistanteUpgradeContainer.Get(), true);
}

void MenuGame::SetUiAssistante() { SetLabel(tCashQuantity, "x" + std::to_string(cashToGive)); }

void MenuGame::DisplaySkinMenu() {
  if (engine::ui::Button* b = bSkinMenu.Get()) b->gameObject->SetActive(true);
}

// --- Robot panel ------------------------------------------------------------------------------------------

void MenuGame::DisplayRobotBuildButton() {
  SetActive(uIRobotBuildButton, true);
  engine::Transform* stats = uIRobotStatsPanel.Get();
  if (stats) {
    engine::Vector3 p = stats->localPosition();
    // Only x changes; the panel keeps its own y and z. Starting from the hidden position makes the
    // later slide begin off screen even if the panel was left in view.
    p.x = kStatsHiddenX;
    stats->SetLocalPosition(p);
  }
  engine::ui::Image* background = uIRobotBackground.Get();
  if (!background) return;
  background->SetAlpha(0);
  // The slide starts only after the 0.6 s fade, so the panel is held by a handle that is checked
  // then. Without a background image the method has already returned and no slide takes place.
  engine::Ref<engine::Transform> panel(stats);
  engine::Tween::Fade([background] { return background->color; }, [background](const engine::Color& c) { background->color = c; },
                      0.7f, 0.6f)
      .SetTarget(background)
      .OnComplete([panel] {
        if (engine::Transform* s = panel.Get())
          engine::Tween::MoveLocalX(s, kStatsShownX, 0.7f).SetEase(engine::Ease::OutBack);
      });
}

void MenuGame::RemoveRobotBuildButton(bool init) {
  if (init) {
    SetActive(uIRobotBuildButton, false);
    return;
  }
  engine::Transform* stats = uIRobotStatsPanel.Get();
  if (!stats) return;
  // The two steps are chained, 0.5 s of sliding and then 0.5 s of fading, so closing takes about a
  // second. The image is checked again when the slide ends.
  engine::Ref<engine::ui::Image> background = uIRobotBackground;
  engine::Tween::MoveLocalX(stats, kStatsHiddenX, 0.5f).OnComplete([background] {
    engine::ui::Image* image = background.Get();
    if (!image) return;
    engine::Tween::Fade([image] { return image->color; }, [image](const engine::Color& c) { image->color = c; }, 0.0f, 0.5f)
        .SetTarget(image);
  });
}

void MenuGame::SetRobotForce(int value) { SetLabel(tForce, std::to_string(value * 12)); }
void MenuGame::SetRobotSpeed(int value) { SetLabel(tSpeed, std::to_string(value * 17)); }
void MenuGame::SetRobotLife(int value) { SetLabel(tLife, std::to_string(value)); }

// --- Free cash --------------------------------------------------------------------------------------------

void MenuGame::Update() {
  if (!isComputeurDisplayed) return;
  cashTimer += engine::Time::deltaTime();
  if (cashTimer >= 1) {
    RefreshComputeurUI();
    // The excess over one second is dropped, which causes no drift: the countdown comes from the
    // clock, and this timer only sets how often the label is redrawn.
    cashTimer = 0;
  }
}

void MenuGame::RefreshComputeurUI() {
  const int64_t now = utcNow ? utcNow() : engine::Time::UtcNowSeconds();
  // Without a data manager the text is "0", the same as never claimed.
  const std::string stored = DATAMANAGER ? DATAMANAGER->GetLastFreeMoneyGetDateTime() : std::string("0");
  std::optional<int64_t> last;
  if (stored != "0") {
    last = ParseUnixSeconds(stored);
    // This runs about once a second, so a bad value is logged only when it differs from the last
    // one reported. The empty optional differs from every string, so the first bad value is
    // logged.
    if (!last && stored != reportedClaimTime) {
      reportedClaimTime = stored;
      engine::Debug::LogError("Stored DATETIME_FREE_MONEY '" + stored + "' is not a time; counted as never claimed", this);
    }
  }
  // Subtracted as integers and then converted: a float near 1.7 billion can only step by 128
  // seconds, while the small difference stays exact.
  timeLeft = last ? static_cast<float>(now - *last) : kNeverClaimed;
  SetTimerCashAvailable();
}

void MenuGame::SetTimerCashAvailable() {
  // Once claimable, the label keeps "FREE" and its punch is not replayed on each refresh.
  if (canGetFreeCash) return;
  // Strictly greater: with a wait of 1200, an elapsed 1200 still shows "0:00" and 1201 shows
  // "FREE".
  if (timeLeft > static_cast<float>(cashTimeToWait)) {
    canGetFreeCash = true;
    SetLabel(textTimeLeft, "FREE");
    if (engine::ui::Text* label = textTimeLeft.Get())
      engine::Tween::PunchScale(label->transform, engine::Vector3(0.2f), 0.5f, 1, 1);
  } else if (timeLeft == static_cast<float>(cashTimeToWait / 2)) {
    SetLabel(textTimeLeft, GetCashTimer());
    // Asked for when a refresh reads exactly half the wait, 600 of 1200, where the label shows
    // "10:00". No completion is passed, as nothing waits for this ad.
    if (fennick::AdsManager* ads = Ads()) ads->ShowInterstitial(nullptr, -1, false);
  } else {
    canGetFreeCash = false;
    SetLabel(textTimeLeft, GetCashTimer());
  }
}

std::string MenuGame::GetCashTimer() const {
  // With 1200 to wait and 1 elapsed, 1199 remain: 19 whole minutes, then 1199 - 1140 = 59, printed
  // as "19:59".
  const float remaining = static_cast<float>(cashTimeToWait) - timeLeft;
  const float minutes = std::floor(remaining / 60.0f);
  const float seconds = std::floor(remaining - 60.0f * minutes);
  char text[32];
  std::snprintf(text, sizeof text, "%.0f:%02.0f", minutes, seconds);
  return text;
}

void MenuGame::GetFreeCash() {
  if (!canGetFreeCash) {
    PlaySound("SelectFail");
    return;
  }
  PlaySound("SelectButton");
  if (Player* p = PLAYER.Get()) p->SpawnCash(100);
  // Must be cleared, or SetTimerCashAvailable would keep returning early and ignore the new claim
  // time. The next refresh then counts down from about "20:00".
  canGetFreeCash = false;
  const int64_t now = utcNow ? utcNow() : engine::Time::UtcNowSeconds();
  if (DataManager* data = DATAMANAGER.Get()) data->SetLastFreeMoneyGetDateTime(std::to_string(now));
}

// --- Buttons ----------------------------------------------------------------------------------------------

void MenuGame::Back() {
  // The lambda captures nothing and uses static helpers and global handles, so it needs no pointer
  // to this menu when the ad closes.
  ShowInterstitialThen([] {
    // A running fight ends as the lose menu's retry ends it; with none, the stack stays as it is.
    MapManager* maps = Maps();
    FightManager* fights = maps ? maps->fightManager.Get() : nullptr;
    if (fights && fights->IsFightRunning()) CleanFightAndLaboratory();
    if (Player* p = PLAYER.Get())
      if (engine::GameObject* model = p->character.Get()) model->transform()->SetLocalPosition(engine::Vector3(0));
    if (Game* g = GAME.Get()) g->SetState(Game::States::Home);
    PlaySound("SelectButtonWinLose");
  });
}

void MenuGame::BuyCapacity() {
  MapManager* maps = Maps();
  UpgradePrepareFightZone* pad = maps ? maps->upgradePrepareFightZone.Get() : nullptr;
  // At the top level nothing is sold: the coins stay and the stored level stays within the zones.
  if (!pad || pad->IsTopLevel() || !HaveEnoughtMoney(kCapacityPrice)) {
    PlaySound("SelectFail");
    return;
  }
  PlaySound("SelectxButton");
  // The price is taken only after every refusal has been ruled out, so a failed purchase costs
  // nothing.
  if (Character* c = Character::Current()) c->AddMoney(-kCapacityPrice);
  pad->Upgrade();
}

void MenuGame::LaunchFight() {
  MapManager* maps = Maps();
  FightManager* fights = maps ? maps->fightManager.Get() : nullptr;
  if (!fights) {
    engine::Debug::LogError("The map registry has no fightManager; the fight button does nothing", this);
    return;
  }
  // One tap, one start: the panel takes no more input, and a running fight is never started again.
  if (fights->IsFightRunning()) return;
  ZoomIn(uIFightButton.Get(), false);
  PlaySound("SelectButton");
  PlaySound("LaunchFight", 0.1f);
  fights->InitializeFight();
}

void MenuGame::WatchAdForCash() {
  PlaySound("SelectButton");
  fennick::AdsManager* ads = Ads();
  if (!ads) return;
  engine::Ref<MenuGame> self(this);
  ads->ShowRewarded([self](bool rewarded) {
    MenuGame* menu = self.Get();
    if (!rewarded || !menu) return;
    // The amount is read when the ad ends, not when the button was pressed. An unrewarded ad pays
    // nothing and leaves the panel open.
    if (Player* p = PLAYER.Get()) p->SpawnCash(menu->cashToGive);
    menu->HideUi();
  });
}

void MenuGame::StartRobot() {
  PlaySound("SelectButton");
  RemoveRobotBuildButton(false);
  MapManager* maps = Maps();
  if (RobotBuilder* builder = maps ? maps->robotBuilder.Get() : nullptr) builder->HideStats();
  if (Cam* cam = CAM.Get()) cam->SwitchToRobotBuildStep2Cam();
  // The steps are staggered: the camera moves first, the spawn follows at delay 1 and the return
  // to the human view at delay 2. The callbacks look up the map registry and camera again instead
  // of keeping pointers across the wait.
  InvokeCallback(1, [] {
    MapManager* m = Maps();
    if (RobotBuilder* builder = m ? m->robotBuilder.Get() : nullptr) builder->SpawnRobot();
  });
  InvokeCallback(2, [] {
    if (Cam* cam = CAM.Get()) cam->SwitchToHuman();
  });
}

void MenuGame::StopRobot() {
  PlaySound("SelectButton");
  // Returns to the human view immediately, unlike StartRobot, which shows the build camera first.
  if (Cam* cam = CAM.Get()) cam->SwitchToHuman();
  RemoveRobotBuildButton(false);
  MapManager* maps = Maps();
  if (RobotBuilder* builder = maps ? maps->robotBuilder.Get() : nullptr) builder->HideStats();
}

}  // namespace game
