/*
 * Gives the menus shared access to the ad, sound and settings managers, and gates an action behind
 * an interstitial. The managers are looked up from the root on each call, so nothing is cached and
 * a missing one turns the call into a no-op or a fallback. The gate matches serial numbers: a
 * completion acts only while its own number is the pending one.
 */
#include "game/Menus/AMenu.h"

#include "engine/Random.h"
#include "engine/UI/Button.h"
#include "fennick/AdsManager.h"
#include "fennick/QBManager.h"
#include "fennick/Settings/SettingManager.h"
#include "fennick/Sound/SoundManager.h"
#include "game/Game.h"
#include "game/Laboratory/FightStack/FightManager.h"
#include "game/Laboratory/Laboratory.h"
#include "game/Map/MapManager.h"
#include "game/Player/Player.h"

namespace game {

void AMenu::Display() {
  pendingRequest = 0;
  QBBehaviour::Display();
}

void AMenu::Hide() { QBBehaviour::Hide(); }

fennick::AdsManager* AMenu::Ads() {
  fennick::QBManager* root = QBMANAGER.Get();
  return root ? root->adsManager() : nullptr;
}

fennick::SoundManager* AMenu::Sound() {
  fennick::QBManager* root = QBMANAGER.Get();
  return root ? root->soundManager() : nullptr;
}

void AMenu::ShowInterstitialThen(std::function<void()> completion) {
  if (pendingRequest != 0) return;
  // The serial is never reset, so requests stay distinct. If request 1 is pending when Display
  // clears it, the next click becomes request 2, and a late close of 1 fails the comparison with
  // 2.
  const uint64_t request = ++requestSerial;
  pendingRequest = request;
  // The menu may be gone when a late ad closes: the handle checks it.
  engine::Ref<AMenu> self(this);
  auto done = [self, request, completion = std::move(completion)] {
    AMenu* menu = self.Get();
    if (!menu || menu->pendingRequest != request) return;
    // Cleared before the completion runs, so the completion itself may start another request.
    menu->pendingRequest = 0;
    completion();
  };
  if (fennick::AdsManager* ads = Ads())
    ads->ShowInterstitial(done, -1, false);
  else
    done();
}

void AMenu::CleanFightAndLaboratory() {
  Game* g = GAME.Get();
  MapManager* maps = g ? g->currentMapManager.Get() : nullptr;
  if (!maps) return;
  if (FightManager* fights = maps->fightManager.Get()) fights->CleanFight();
  if (Laboratory* lab = maps->laboratory.Get()) lab->CleanLaboratory();
}

engine::ScopedConnection AMenu::WireSettings(engine::ui::Button* button, bool sound) {
  if (!button) return {};
  fennick::QBManager* root = QBMANAGER.Get();
  if (!root || !root->settingManager()) {
    button->gameObject->SetActive(false);
    return {};
  }
  // The lambda looks the settings manager up again on each click instead of keeping a pointer from
  // wiring time.
  return button->onClick.Connect([sound] {
    if (sound) PlaySound("SelectButton");
    fennick::QBManager* r = QBMANAGER.Get();
    if (fennick::SettingManager* settings = r ? r->settingManager() : nullptr) settings->Show();
  });
}

void AMenu::PlaySound(const char* name, float volume) {
  if (fennick::SoundManager* sound = Sound()) sound->PlayEffect(name, volume);
}

void AMenu::PlaySoundAtPlayer(const char* name, float volume, float pitchMin, float pitchMax) {
  fennick::SoundManager* sound = Sound();
  if (!sound) return;
  Player* player = PLAYER.Get();
  engine::GameObject* model = player ? player->character.Get() : nullptr;
  // Without a player model the sound still plays, with a null transform.
  sound->PlayEffect(name, volume, engine::Random::Range(pitchMin, pitchMax), model ? model->transform() : nullptr,
                    25.0f, false, "", 0.03f);
}

}  // namespace game
