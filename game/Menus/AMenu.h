#pragma once
// Base of the screen menus: Display and Hide switch the menu's object on and off.
//
// A menu's action behind an interstitial goes through ShowInterstitialThen: one request at a time. A click
// while a request is pending is ignored; the completion of the pending request runs once and clears it;
// Display clears it too, so a request whose ad never closes does not lock the menu (its late completion is
// then dropped).
#include <cstdint>
#include <functional>

#include "engine/Event.h"

#include "game/Utils/QBBehaviour.h"

namespace engine::ui {
class Button;
}

namespace fennick {
class AdsManager;
class SoundManager;
}

namespace game {

class AMenu : public QBBehaviour {
 public:
  void Display() override;
  void Hide() override;

  // A request of this menu waits for its interstitial to close.
  bool IsInterstitialPending() const { return pendingRequest != 0; }

 protected:
  // Asks the root's ad manager for an interstitial (delay -1, not ignoring the delay) and runs completion
  // once it has closed, or at once, inside this call, when it is refused or there is no ad manager.
  void ShowInterstitialThen(std::function<void()> completion);

  // The end of a fight as the result menus do it: the map registry's CleanFight, then CleanLaboratory.
  static void CleanFightAndLaboratory();
  // Wires a settings button to the root's settings window (after "SelectButton" with sound), or hides it
  // while the root has no settings window: a button that opens nothing would only puzzle the player.
  static engine::ScopedConnection WireSettings(engine::ui::Button* button, bool sound);

  static fennick::AdsManager* Ads();
  static fennick::SoundManager* Sound();
  // Short form: name and volume, empty key, repeat interval 0.03 s.
  static void PlaySound(const char* name, float volume = 1);
  // Full form at the player's current model: spatial maximum distance 25, no loop, empty key, 0.03 s.
  static void PlaySoundAtPlayer(const char* name, float volume, float pitchMin, float pitchMax);

 private:
  uint64_t pendingRequest = 0;  // serial of the request waiting for its ad; 0 for none
  uint64_t requestSerial = 0;
};

}  // namespace game
