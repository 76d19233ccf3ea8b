/*
 * Reads and writes the player's counters, switches and choices through ADataManager and keeps no
 * copy here, so a getter sees what was last stored. Most getters supply a default for a key that
 * was never written. The ad and level counters also feed CheckMmpEvent, which turns chosen values
 * into one-time events. What marks an event as sent is a stored flag, not a member, so a restart
 * does not send it again.
 */
#include "fennick/QBDataManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/Sdk/MobileAnalyticsSdk.h"
#include "engine/Time.h"
#include "fennick/Abstracts/ADataManager.h"
#include "fennick/Mmp/MmpManager.h"
#include "fennick/QBManager.h"

namespace fennick {

static const bool registered = engine::RegisterComponent<QBDataManager>("QBDataManager", -15);

// These strings are the storage keys. Renaming one cuts the player off from the value saved under
// the old name, and the getter falls back to its default.
const std::string QBDataManager::PLAYER_LAUNCH_COUNT = "QB_PLAYER_LAUNCH_COUNT";
const std::string QBDataManager::PLAYER_GAME_COUNT = "QB_PLAYER_GAME_COUNT";
const std::string QBDataManager::ADVERTISING_ID = "ADVERTISING_ID";
const std::string QBDataManager::VIBRATION = "VIBRATION";
const std::string QBDataManager::SOUNDEFFECT = "SOUNDEFFECT";
const std::string QBDataManager::SOUNDEFFECT_VOLUME = "SOUNDEFFECT_VOLUME";
const std::string QBDataManager::SOUNDMUSIC = "SOUNDMUSIC";
const std::string QBDataManager::SOUNDMUSIC_VOLUME = "SOUNDMUSIC_VOLUME";
const std::string QBDataManager::AB_PLAYER_SAMPLE = "QB_PLAYER_SAMPLE";
const std::string QBDataManager::GRAVIK_REVENUE = "GRAVIK_REVENUE";
const std::string QBDataManager::LANGUAGE = "LANGUAGE";
const std::string QBDataManager::INTERSTITIALS_NB = "INTERSTITIALS_NB";
const std::string QBDataManager::REWARDEDS_NB = "REWARDEDS_NB";
const std::string QBDataManager::TIMESTAMP = "TIMESTAMP";
const std::string QBDataManager::DEBUG_OPENED = "DEBUG_OPENED";
const std::string QBDataManager::MMP_EVENT = "MMP_EVENT_";
// The three defaults are variables, not constants, and count only while the player has no saved
// value. Changing one has no effect once the matching setter has stored a choice.
bool QBDataManager::DEFAULT_VIBRATION = true;
bool QBDataManager::DEFAULT_SOUNDEFFECT = true;
bool QBDataManager::DEFAULT_SOUNDMUSIC = true;

using DM = ADataManager;

void QBDataManager::Awake() {
  if (QBManager* root = qbManager()) root->Register(this);
  // Written only when absent, so later launches keep the first launch's time, from which
  // GetDiffTimestamp measures.
  if (!DM::HasKey(TIMESTAMP)) DM::SetLong(TIMESTAMP, GetTimestamp());
}

int QBDataManager::GetPlayerLaunchCount() const { return DM::GetInt(PLAYER_LAUNCH_COUNT, 0); }
void QBDataManager::SetPlayerLaunchCount(int amount) { DM::SetInt(PLAYER_LAUNCH_COUNT, amount); }
void QBDataManager::IncrementPlayerLaunchCount() { SetPlayerLaunchCount(GetPlayerLaunchCount() + 1); }
int QBDataManager::GetPlayerGameCount() const { return DM::GetInt(PLAYER_GAME_COUNT, 0); }
void QBDataManager::SetPlayerGameCount(int amount) { DM::SetInt(PLAYER_GAME_COUNT, amount); }
void QBDataManager::IncrementPlayerGameCount() { SetPlayerGameCount(GetPlayerGameCount() + 1); }

std::string QBDataManager::GetAdvertisingId() const { return DM::GetString(ADVERTISING_ID, ""); }
void QBDataManager::SetAdvertisingId(const std::string& id) { DM::SetString(ADVERTISING_ID, id); }

bool QBDataManager::GetVibration() const { return DM::GetBool(VIBRATION, DEFAULT_VIBRATION); }
void QBDataManager::SetVibration(bool enable) { DM::SetBool(VIBRATION, enable); }

bool QBDataManager::GetSoundEffect() const {
  // A volume of 0 silences effects without touching the stored switch: with the switch on, raising
  // the volume from 0 to 0.5 makes this true again.
  return DM::GetBool(SOUNDEFFECT, DEFAULT_SOUNDEFFECT) && GetSoundEffectVolume() != 0.0f;
}
void QBDataManager::SetSoundEffect(bool enable) { DM::SetBool(SOUNDEFFECT, enable); }
void QBDataManager::ToggleSoundEffect() { SetSoundEffect(!GetSoundEffect()); }
float QBDataManager::GetSoundEffectVolume() const { return DM::GetFloat(SOUNDEFFECT_VOLUME, 1.0f); }
void QBDataManager::SetSoundEffectVolume(float volume) { DM::SetFloat(SOUNDEFFECT_VOLUME, volume); }

bool QBDataManager::GetSoundMusic() const { return DM::GetBool(SOUNDMUSIC, DEFAULT_SOUNDMUSIC); }
void QBDataManager::SetSoundMusic(bool enable) { DM::SetBool(SOUNDMUSIC, enable); }
void QBDataManager::ToggleSoundMusic() { SetSoundMusic(!GetSoundMusic()); }
float QBDataManager::GetSoundMusicVolume() const { return DM::GetFloat(SOUNDMUSIC_VOLUME, 1.0f); }
void QBDataManager::SetSoundMusicVolume(float volume) { DM::SetFloat(SOUNDMUSIC_VOLUME, volume); }

std::string QBDataManager::GetPlayerSample() const { return DM::GetString(AB_PLAYER_SAMPLE, ""); }
void QBDataManager::SetPlayerSample(const std::string& sample) { DM::SetString(AB_PLAYER_SAMPLE, sample); }
// Tells a sample that was never stored from one stored as an empty string; GetPlayerSample returns
// "" for both.
bool QBDataManager::HasPlayerSample() const { return DM::HasKey(AB_PLAYER_SAMPLE); }
void QBDataManager::DeletePlayerSample() { DM::DeleteKey(AB_PLAYER_SAMPLE); }

std::map<std::string, double> QBDataManager::GetGravikRevenue() const {
  return DM::GetObject<std::map<std::string, double>>(GRAVIK_REVENUE, "{}");
}
void QBDataManager::SetGravikRevenue(const std::map<std::string, double>& revenue) {
  DM::SetObject(GRAVIK_REVENUE, revenue);
}

std::string QBDataManager::GetLanguage() const { return DM::GetString(LANGUAGE, "EN"); }
void QBDataManager::SetLanguage(const std::string& lang) { DM::SetString(LANGUAGE, lang); }
// GetLanguage answers "EN" both for a saved "EN" and for nothing saved, so code that must choose a
// first language has to ask here.
bool QBDataManager::HasLanguage() const { return DM::HasKey(LANGUAGE); }

int QBDataManager::GetInterstitialsNb() const { return DM::GetInt(INTERSTITIALS_NB, 0); }
void QBDataManager::IncrementInterstitialsNb() {
  int n = GetInterstitialsNb() + 1;
  DM::SetInt(INTERSTITIALS_NB, n);
  // The count rises by one per call, so it lands on each milestone exactly: the 10th interstitial
  // sends "10_interstitials_watched", the 11th matches nothing.
  CheckMmpEvent(n, _interstitialsWatchedMilestones, "_interstitials_watched");
}
int QBDataManager::GetRewardedsNb() const { return DM::GetInt(REWARDEDS_NB, 0); }
void QBDataManager::IncrementRewardedsNb() {
  int n = GetRewardedsNb() + 1;
  DM::SetInt(REWARDEDS_NB, n);
  CheckMmpEvent(n, _rewardedsWatchedMilestones, "_rewardeds_watched");
}

void QBDataManager::IncrementLevelPlayed(int level, bool win) {
  // Only a win reaches a level, while the analytics event below is logged for a loss too. Losing
  // level 7 leaves its milestone open for a later win.
  if (win) CheckMmpEvent(level, _levelsReachedMilestones, "_level_reached");
  engine::sdk::MobileAnalyticsSdk::LogEvent("qb_level_finished");
}

// Compares by equality, not by passing a milestone: winning level 12 does not make up for a missed
// 10. The value and the suffix form the event name, so 3 with "_level_reached" is sent as
// "3_level_reached", flagged under "MMP_EVENT_3_level_reached" and logged to analytics as
// "qb_3_level_reached".
void QBDataManager::CheckMmpEvent(int value, const std::vector<int>& milestones, const std::string& endString) {
  for (int m : milestones) {
    std::string name = std::to_string(value) + endString;
    // The number is compared first, so storage is read only for a value that is a milestone.
    if (value == m && !IsMmpEventSent(name)) {
      // The flag is stored whether or not an attribution back-end took the event.
      QBManager* root = qbManager();
      if (MmpManager* mmp = root ? root->mmpManager() : nullptr) {
        mmp->SendEvent(name);
      } else if (!missingMmpLogged) {
        missingMmpLogged = true;
        engine::Debug::LogError("[Fennick] Milestone '" + name +
                                "' not sent: the manager root has no attribution manager; milestones are stored as sent");
      }
      // From here on the same value fails the IsMmpEventSent test, so winning the same level again
      // sends nothing.
      SetMmpEventSent(name, true);
      engine::sdk::MobileAnalyticsSdk::LogEvent("qb_" + name);
      return;
    }
  }
}

int64_t QBDataManager::GetTimestamp() { return engine::Time::UtcNowSeconds(); }
// The fallback of 0 would yield the seconds since 1970; Awake avoids that by storing a time when
// none exists.
int64_t QBDataManager::GetDiffTimestamp() const { return GetTimestamp() - DM::GetLong(TIMESTAMP, 0); }

bool QBDataManager::GetDebugWindowOpened() const { return DM::GetBool(DEBUG_OPENED, false); }
void QBDataManager::SetDebugWindowOpened(bool value) { DM::SetBool(DEBUG_OPENED, value); }
bool QBDataManager::IsMmpEventSent(const std::string& name) const { return DM::GetBool(MMP_EVENT + name, false); }
void QBDataManager::SetMmpEventSent(const std::string& name, bool value) { DM::SetBool(MMP_EVENT + name, value); }

}  // namespace fennick
