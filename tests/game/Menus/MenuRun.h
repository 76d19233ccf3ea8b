#pragma once
// The shipped main scene run headless from an in-memory store, with the ad manager replaced by one whose
// answers the test chooses, and sound requests recorded. Buttons are pressed from code (Button::Press, which
// acts as a tap would: nothing on an inactive or non-interactable button).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/RecordingAudioBackend.h"
#include "engine/LogCapture.h"
#include "engine/UI/Button.h"
#include "fennick/AdsManager.h"
#include "fennick/QBManager.h"
#include "game/Game.h"
#include "game/GameSession.h"
#include "game/FightManager.h"
#include "game/Laboratory/Laboratory.h"
#include "game/Map/MapManager.h"
#include "game/Map/Money.h"
#include "game/Menus/MenuGame.h"
#include "game/Menus/MenuHome.h"
#include "game/Menus/MenuLose.h"
#include "game/Menus/MenuWin.h"
#include "game/Player/Character.h"
#include "game/Utils/DataManager.h"
#include "support/TestKit.h"

namespace engine {
class GameWindow;
}

namespace menutest {

using States = game::Game::States;

// Ads whose interstitials either are refused (the completion runs inside the request, as with no ad ready)
// or stay on screen until the test closes them; rewarded ads answer `reward`.
class TestAds : public fennick::AdsManager {
 public:
  bool holdInterstitials = false;
  bool reward = false;
  int interstitials = 0;  // requests
  int rewardeds = 0;
  std::vector<std::function<void()>> onScreen;  // completions of the held interstitials, in request order

  bool ShowInterstitial(std::function<void()> callback, float, bool) override {
    ++interstitials;
    if (!holdInterstitials) {
      if (callback) callback();
      return false;
    }
    onScreen.push_back(std::move(callback));
    return true;
  }
  bool ShowRewarded(std::function<void(bool)> callback) override {
    ++rewardeds;
    callback(reward);
    return reward;
  }
  // The held interstitial i closes.
  void Close(size_t i) {
    if (onScreen[i]) std::exchange(onScreen[i], nullptr)();
  }
};

class MenuRun {
 public:
  // window: drawn into every frame when set.
  explicit MenuRun(engine::GameWindow* window = nullptr) {
    game::SessionOptions options;
    options.seed = 5;
    options.window = window;
    session = std::make_unique<game::GameSession>(options);
    EXPECT_TRUE(session->Start());
    ads = session->World().CreateGameObject("TestAds")->AddComponent<TestAds>();
    audio = engine::AudioSystem::Of(session->World())->Recording();
  }
  ~MenuRun() { session->Quit(); }

  // Stored values before the first frame, which shows the home menu.
  void StartAtLevel(int level) {
    session->Store().SetInt("LEVEL1", level);
    Step();
  }
  // From the stored level's home menu into Playing through the play button (its interstitial refused).
  void StartPlaying(int level = 1) {
    StartAtLevel(level);
    Tap(home()->bPlay);
    Step();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) session->Step();
  }
  void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  game::Game* game() const { return game::QBBehaviour::GAME.Get(); }
  game::DataManager* data() const { return game::QBBehaviour::DATAMANAGER.Get(); }
  game::MenuHome* home() const { return game()->menuHome.Get(); }
  game::MenuGame* hud() const { return game()->menuGame.Get(); }
  game::MenuWin* win() const { return game()->menuWin.Get(); }
  game::MenuLose* lose() const { return game()->menuLose.Get(); }
  game::MapManager* maps() const { return game()->currentMapManager.Get(); }
  game::FightManager* fights() const { return maps()->fightManager.Get(); }
  game::Laboratory* lab() const { return maps()->laboratory.Get(); }
  game::Character* character() const { return game::Character::Current(); }
  // Sound requests of a clip so far.
  int Sounds(const std::string& clip) const {
    return audio->Count(clip, engine::AudioRequestKind::Play) + audio->Count(clip, engine::AudioRequestKind::PlayOneShot);
  }
  // Coin pickups in the scene.
  int Coins() {
    int n = 0;
    for (engine::GameObject* root : session->World().RootObjects())
      n += static_cast<int>(root->GetComponentsInChildren<game::Money>().size());
    return n;
  }
  static void Tap(const engine::Ref<engine::ui::Button>& button) {
    ASSERT_TRUE(button) << "button not wired";
    button->Press();
  }

  testkit::BuildFlags flags;
  engine::LogCapture logs;
  std::unique_ptr<game::GameSession> session;
  TestAds* ads = nullptr;
  engine::RecordingAudioBackend* audio = nullptr;
};

}  // namespace menutest
