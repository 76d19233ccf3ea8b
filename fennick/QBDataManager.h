#pragma once
// The service core's stored values: launch and game counters, sound, music and haptics choices, language,
// A/B sample, advertising id, ad counters, revenue map, first-launch time, debug-window unlock, and the
// once-per-installation milestone events sent to attribution and the analytics SDK.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fennick/Abstracts/BaseManager.h"

namespace fennick {

class QBDataManager : public BaseManager {
 public:
  static const std::string PLAYER_LAUNCH_COUNT;
  static const std::string PLAYER_GAME_COUNT;
  static const std::string ADVERTISING_ID;
  static const std::string VIBRATION;
  static const std::string SOUNDEFFECT;
  static const std::string SOUNDEFFECT_VOLUME;
  static const std::string SOUNDMUSIC;
  static const std::string SOUNDMUSIC_VOLUME;
  static const std::string AB_PLAYER_SAMPLE;
  static const std::string GRAVIK_REVENUE;
  static const std::string LANGUAGE;
  static const std::string INTERSTITIALS_NB;
  static const std::string REWARDEDS_NB;
  static const std::string TIMESTAMP;
  static const std::string DEBUG_OPENED;
  static const std::string MMP_EVENT;
  static bool DEFAULT_VIBRATION;
  static bool DEFAULT_SOUNDEFFECT;
  static bool DEFAULT_SOUNDMUSIC;

  int GetPlayerLaunchCount() const;
  void SetPlayerLaunchCount(int amount);
  void IncrementPlayerLaunchCount();
  int GetPlayerGameCount() const;
  void SetPlayerGameCount(int amount);
  void IncrementPlayerGameCount();

  std::string GetAdvertisingId() const;
  void SetAdvertisingId(const std::string& id);

  bool GetVibration() const;
  void SetVibration(bool enable);
  // Saved switch, and false whenever the saved effects volume is 0.
  bool GetSoundEffect() const;
  void SetSoundEffect(bool enable);
  void ToggleSoundEffect();
  float GetSoundEffectVolume() const;
  void SetSoundEffectVolume(float volume);
  // Saved switch alone (the music volume is not consulted).
  bool GetSoundMusic() const;
  void SetSoundMusic(bool enable);
  void ToggleSoundMusic();
  float GetSoundMusicVolume() const;
  void SetSoundMusicVolume(float volume);

  std::string GetPlayerSample() const;
  void SetPlayerSample(const std::string& sample);
  bool HasPlayerSample() const;
  void DeletePlayerSample();

  std::map<std::string, double> GetGravikRevenue() const;
  void SetGravikRevenue(const std::map<std::string, double>& revenue);

  std::string GetLanguage() const;
  void SetLanguage(const std::string& lang);
  bool HasLanguage() const;

  int GetInterstitialsNb() const;
  void IncrementInterstitialsNb();
  int GetRewardedsNb() const;
  void IncrementRewardedsNb();
  void IncrementLevelPlayed(int level, bool win);
  void CheckMmpEvent(int value, const std::vector<int>& milestones, const std::string& endString);

  // Seconds since the Unix epoch (UTC), 64-bit.
  static int64_t GetTimestamp();
  // Seconds since the first launch.
  int64_t GetDiffTimestamp() const;

  bool GetDebugWindowOpened() const;
  void SetDebugWindowOpened(bool value = true);
  bool IsMmpEventSent(const std::string& name) const;
  void SetMmpEventSent(const std::string& name, bool value = true);

  const std::vector<int> _interstitialsWatchedMilestones{10, 15, 20};
  const std::vector<int> _rewardedsWatchedMilestones{2, 5, 7};
  const std::vector<int> _levelsReachedMilestones{3, 5, 7, 10, 15, 20, 25, 30, 40, 50, 100, 150, 200, 250, 300, 400, 500};

 protected:
  void Awake() override;

 private:
  bool missingMmpLogged = false;  // the empty attribution slot is reported once per manager
};

}  // namespace fennick
