#pragma once
// Back-end for headless runs and tests: plays nothing, records every playback request and simulates
// playback time, so IsPlaying turns false once a clip's length has passed (at its pitch) in Update calls.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Audio/AudioBackend.h"

namespace engine {

enum class AudioRequestKind { Play, PlayOneShot, Pause, Resume, Stop };

// One request as it was asked: the voice's settings at that moment.
struct AudioRequest {
  AudioRequestKind kind = AudioRequestKind::Play;
  VoiceId voice;
  std::string clip;  // name of the clip played (the one-shot's for PlayOneShot); "" when none
  float volume = 1;  // the voice's volume (x the one-shot's scale)
  float pitch = 1;
  bool loop = false;
  float spatialBlend = 0;
  glm::vec3 position{0.0f};
  float maxDistance = 0;
  float gain = 0;      // what the listener would hear: AudioSpatial::Gain at the request
  double time = 0;     // seconds of Update time before the request
  bool started = true;  // false when nothing could start (no playable clip, unknown voice)
};

class RecordingAudioBackend final : public AudioBackend {
 public:
  std::string_view Name() const override { return "Recording"; }

  const std::vector<AudioRequest>& Requests() const { return requests; }
  void ClearRequests() { requests.clear(); }
  // Number of recorded requests of kind for the clip named clip.
  int Count(std::string_view clip, AudioRequestKind kind) const;
  double Clock() const { return clock; }  // seconds passed in Update
  // Clip and one-shot plays that are sounding or paused, over all voices.
  size_t ActivePlaybacks() const;

  bool Play(VoiceId voice) override;
  bool PlayOneShot(VoiceId voice, const AudioClip* clip, float volumeScale = 1) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  float GetTime(VoiceId voice) const override;
  void SetTime(VoiceId voice, float seconds) override;
  void Update(float deltaTime) override;

 protected:
  void OnVoiceDestroyed(VoiceId voice) override { playing.erase(voice.value); }
  void OnClipChanged(VoiceId voice) override;

 private:
  struct Playback {
    float length = 0;  // seconds
    float time = 0;    // seconds into the clip
    bool own = false;  // the voice's own clip (else a one-shot)
    bool paused = false;
  };
  AudioRequest& Record(AudioRequestKind kind, VoiceId voice, const AudioClip* clip, float volumeScale = 1);
  void EndOwn(VoiceId voice);
  Playback* Own(VoiceId voice);  // the voice's own clip playback, or nullptr

  std::vector<AudioRequest> requests;
  std::unordered_map<uint32_t, std::vector<Playback>> playing;
  double clock = 0;
};

}  // namespace engine
