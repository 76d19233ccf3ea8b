#pragma once
// Plays voices on an OpenAL Soft device. Roll-off and panning are computed here (AudioSpatial), so every
// back-end hears a voice alike: each OpenAL source is listener-relative with the distance model off.
// AL sources are taken from a pool only while something sounds. One instance at a time: it owns the
// process's current OpenAL context. With ALSOFT_DRIVERS=null the device mixes into nothing, in real time.
#include <memory>
#include <string>

#include "engine/Audio/AudioBackend.h"

namespace engine {

class OpenALBackend final : public AudioBackend {
 public:
  // Opens the named device (empty: the default one). nullptr, after one warning log, when no device or
  // context can be had, so the caller can fall back to another back-end.
  static std::unique_ptr<OpenALBackend> Open(const std::string& deviceName = {});
  ~OpenALBackend() override;

  std::string_view Name() const override { return "OpenAL"; }
  const std::string& DeviceName() const;
  // AL sources in use (voice clips and one-shots still sounding or paused).
  size_t ActiveSources() const;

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
  void OnVoiceDestroyed(VoiceId voice) override;
  void OnClipChanged(VoiceId voice) override;
  void OnSettingsChanged(VoiceId voice) override;

 private:
  struct Impl;
  explicit OpenALBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl;
};

}  // namespace engine
