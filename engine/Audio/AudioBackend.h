#pragma once
// The audio device as the engine's audio sources see it. A voice is one source: a clip, its settings
// (AudioVoiceSettings) and what it is playing: its own clip (Play, looping or not) plus any number of
// overlapping one-shots that share its settings. The base class keeps the voices and their settings;
// each back-end plays them (OpenALBackend) or only records what was asked (RecordingAudioBackend).
//
// Ids of unknown or destroyed voices are ignored by every call (queries answer false / 0). Playback runs
// in real time: time scale does not slow it; Update(deltaTime) is given the unscaled frame time.
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSpatial.h"

namespace engine {

struct VoiceId {
  uint32_t value = 0;  // 0 = none
  explicit operator bool() const { return value != 0; }
  bool operator==(const VoiceId&) const = default;
};

class AudioBackend {
 public:
  AudioBackend() = default;
  virtual ~AudioBackend() = default;
  AudioBackend(const AudioBackend&) = delete;
  AudioBackend& operator=(const AudioBackend&) = delete;

  // The back-end to use: the recording one when silent (headless, CI), else OpenAL on the default
  // device, falling back to the recording one when no device opens.
  static std::unique_ptr<AudioBackend> CreateDefault(bool silent);

  virtual std::string_view Name() const = 0;

  // --- Voices and their settings ---------------------------------------------------------------
  VoiceId CreateVoice(const AudioClip* clip = nullptr);
  void DestroyVoice(VoiceId voice);  // stops everything it plays
  bool HasVoice(VoiceId voice) const;
  size_t VoiceCount() const { return voices.size(); }
  // Replaces the voice's own clip (nullptr: none) and stops its playback; one-shots go on.
  void SetClip(VoiceId voice, const AudioClip* clip);
  const AudioClip* GetClip(VoiceId voice) const;  // nullptr when none or the clip was destroyed
  const AudioVoiceSettings* GetSettings(VoiceId voice) const;

  void SetVolume(VoiceId voice, float volume);  // clamped to 0..1
  void SetPitch(VoiceId voice, float pitch);    // >= 0; 0 holds playback still
  void SetLoop(VoiceId voice, bool loop);       // applies to the voice's own clip, at once
  void SetSpatialBlend(VoiceId voice, float blend);  // 0 = 2D .. 1 = 3D
  void SetPosition(VoiceId voice, const glm::vec3& position);  // world units
  void SetMinDistance(VoiceId voice, float distance);
  void SetMaxDistance(VoiceId voice, float distance);
  // curve is used by AudioRolloffMode::Custom; keys are sorted by distance.
  void SetRolloff(VoiceId voice, AudioRolloffMode mode, std::vector<AudioCurveKey> curve = {});

  // --- Playback -------------------------------------------------------------------------------
  // Plays the voice's own clip from the start (restarting it when it already plays or is paused).
  // False when the voice has no playable clip or the device refused.
  virtual bool Play(VoiceId voice) = 0;
  // Plays clip once over whatever the voice plays, at the voice's volume x volumeScale.
  virtual bool PlayOneShot(VoiceId voice, const AudioClip* clip, float volumeScale = 1) = 0;
  virtual void Pause(VoiceId voice) = 0;   // holds the clip and its one-shots where they are
  virtual void Resume(VoiceId voice) = 0;  // goes on with what Pause held
  virtual void Stop(VoiceId voice) = 0;    // ends the clip and its one-shots
  // True while the voice's clip or one of its one-shots sounds (not while paused).
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual float GetTime(VoiceId voice) const = 0;  // seconds into the voice's own clip; 0 when stopped
  virtual void SetTime(VoiceId voice, float seconds) = 0;

  // --- Listener and frame ---------------------------------------------------------------------
  void SetListener(const AudioListenerPose& pose);
  const AudioListenerPose& Listener() const { return listener; }
  // Once per frame with the unscaled frame time: finished playback is reclaimed, 3D mixes follow the
  // listener and sources.
  virtual void Update(float deltaTime) = 0;

 protected:
  // The clip when it is alive and holds samples, else nullptr.
  static const AudioClip* Playable(const AudioClip* clip);
  // Hooks for back-ends, run after the base changed its tables.
  virtual void OnVoiceDestroyed(VoiceId /*voice*/) {}
  virtual void OnClipChanged(VoiceId /*voice*/) {}
  virtual void OnSettingsChanged(VoiceId /*voice*/) {}

 private:
  struct Voice {
    Ref<const AudioClip> clip;
    AudioVoiceSettings settings;
  };
  // Applies edit to the voice's settings and tells the back-end.
  template <class Edit>
  void Change(VoiceId voice, Edit&& edit);

  std::unordered_map<uint32_t, Voice> voices;
  uint32_t nextVoice = 1;
  AudioListenerPose listener;
};

}  // namespace engine
