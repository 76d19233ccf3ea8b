#pragma once
// The game's sound effects and background music.
//
// Effects are requested by clip name. Each pair key, the clip name followed by the request key (plainly
// concatenated: "WaterBubble" + "1234"), has one pooled SoundElement, made on the pair's first accepted
// request and reused ever after; a request that comes while game time (scaled, so it stands still at time
// scale 0) is before the pair's time + delta is dropped. A reused element keeps its parent, 3D settings and
// clip from earlier requests unless the new request sets them. Volumes are scaled by the saved effects
// volume. Sounds bound to a scene object use the object's instance id as request key and are paused by
// clip name + that id.
//
// Music is one looping 2D source; its volume is the requested volume x the saved music volume. Nothing here
// reacts to application pause: the ads pause and resume the music around full-screen ads.
//
// Whether sound plays: the settings asset's SoundEffect / SoundMusic switches, the player's saved switches
// and volumes (QBDataManager).
#include <concepts>
#include <string>
#include <unordered_map>

#include "engine/Audio/AudioSource.h"
#include "engine/TemplateAsset.h"
#include "fennick/Abstracts/BaseManager.h"
#include "fennick/Sound/SoundEffectSetup.h"
#include "fennick/Sound/SoundElement.h"
#include "fennick/Sound/SoundResourcesManager.h"

namespace fennick {

class QBDataManager;

class SoundManager : public BaseManager {
 public:
  engine::Template<SoundElement> pfSoundElement;  // one pooled effect element (its source's roll-off curve serves 3D)

  // --- Effects: the element's audio source, or nullptr when nothing was played -------------------------
  engine::AudioSource* PlayEffect(const std::string& soundName, const SoundEffectSetup& setup);
  engine::AudioSource* PlayEffect(const std::string& soundName, float volume, float pitch,
                                  engine::Transform* spacialParent, float spacialMaxDistance, bool loop = false,
                                  const std::string& key = "", float delta = 0.03f);
  engine::AudioSource* PlayEffect(const std::string& soundName, float volume = 1, const std::string& key = "",
                                  float delta = 0.03f);
  engine::AudioSource* PlayEffect(const std::string& soundName, float volume, float pitch, const std::string& key = "",
                                  float delta = 0.03f);
  // Only a real bool selects this form: PlayEffect(name, v, p, "key") is the key form above.
  template <std::same_as<bool> Bool>
  engine::AudioSource* PlayEffect(const std::string& soundName, float volume, float pitch, Bool loop,
                                  const std::string& key = "", float delta = 0.03f) {
    return PlayEffect(soundName, SoundEffectSetup{.delta = delta, .key = key, .volume = volume, .pitch = pitch, .loop = loop});
  }

  // By pair key (clip name + request key). Pause and resume act on looping elements only; a pair with no
  // element is ignored silently by them.
  void PauseEffect(const std::string& pairKey);
  void UnPauseEffect(const std::string& pairKey);
  void StopEffect(const std::string& pairKey);
  engine::AudioSource* GetEffectAudioSource(const std::string& pairKey);
  engine::AudioClip* GetEffectAudioClip(const std::string& soundName) const;
  // Settings asset SoundEffect, saved effects switch, and saved effects volume > 0.
  bool CanEffects() const;

  // --- Music --------------------------------------------------------------------------------------------
  // Starts musicName looping at volume (x the saved music volume). An unknown name logs and changes nothing.
  void PlayMusic(const std::string& musicName, float volume = 0.5f);
  void StopMusic();    // removes the music's clip: playback ends
  void PauseMusic();   // around full-screen ads
  void UnPauseMusic(); // only when CanMusic()
  // volume >= 0 is stored as the saved music volume; then the music source's volume is set again.
  void SetMusicVolume(float volume = -1);
  // Resumes the music when the saved music switch is on, else pauses it.
  void CheckStartStopMusic();
  void ToggleMusic();  // flips the saved music switch, then CheckStartStopMusic
  engine::AudioSource* GetMusicAudiosource() const { return _audioSourceMusics.Get(); }
  engine::AudioClip* GetMusicAudioClip(const std::string& soundName) const;
  // Settings asset SoundMusic, saved music switch, and saved music volume > 0.
  bool CanMusic() const;

  // --- Saved switches and volumes (QBDataManager) -------------------------------------------------------
  bool AreEffectsEnabled() const;  // also false when the effects volume is 0
  float GetEffectsVolume() const;
  bool IsMusicEnabled() const;     // the saved switch alone
  float GetMusicVolume() const;
  void EnableEffects(bool enable);
  void SetEffectsVolume(float volume);
  void EnableMusic(bool enable);   // stores the switch only; playing music goes on
  void ToggleEffects();

  SoundResourcesManager* resources() const { return _rc.Get(); }

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;

 private:
  // The stored-values manager, or nullptr after one error log.
  QBDataManager* Data() const;
  SoundElement* ElementFor(const std::string& pairKey, const std::string& soundName);
  // The live element of a pair key, else nullptr.
  SoundElement* Find(const std::string& pairKey) const;
  void SetLoopPaused(const std::string& pairKey, bool paused);

  engine::Ref<engine::AudioSource> _audioSourceMusics;
  std::unordered_map<std::string, engine::Ref<SoundElement>> _effects;
  engine::Ref<SoundResourcesManager> _rc;
  float _targetMusicVolume = 0;
  mutable bool reportedNoData = false;
};

}  // namespace fennick
