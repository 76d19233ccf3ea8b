/*
 * Keeps the voice table and picks the back-end that plays it. A setter finds the voice, edits its
 * stored settings through Change and then runs a hook, so the back-end reads the new values from
 * the same table with GetSettings. Scalar settings are clamped on the way in, as a NaN passed on
 * would spoil the gain and distance maths. An id that isn't in the table ends the call early.
 */
#include "engine/Audio/AudioBackend.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Audio/OpenALBackend.h"
#include "engine/Audio/RecordingAudioBackend.h"

namespace engine {
namespace {

// Non-finite input keeps fallback; the rest is clamped.
float Sane(float value, float low, float high, float fallback) {
  // std::clamp can't catch a NaN, since comparisons with it are false, hence the isfinite test
  // first.
  return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

constexpr float kFar = 1e9f;

}  // namespace

std::unique_ptr<AudioBackend> AudioBackend::CreateDefault(bool silent) {
  if (!silent) {
    if (auto device = OpenALBackend::Open()) return device;
  }
  return std::make_unique<RecordingAudioBackend>();
}

VoiceId AudioBackend::CreateVoice(const AudioClip* clip) {
  // Ids count up from 1, so 0 stays free to mean none and an old id can't match a newer voice
  // until the 32-bit counter wraps.
  const VoiceId id{nextVoice++};
  voices[id.value].clip = clip;
  return id;
}

void AudioBackend::DestroyVoice(VoiceId voice) {
  if (!HasVoice(voice)) return;
  // Playback ends while the voice still has its settings; the hook runs after the erase, when
  // GetSettings already answers nullptr.
  Stop(voice);
  voices.erase(voice.value);
  OnVoiceDestroyed(voice);
}

bool AudioBackend::HasVoice(VoiceId voice) const { return voices.contains(voice.value); }

void AudioBackend::SetClip(VoiceId voice, const AudioClip* clip) {
  auto it = voices.find(voice.value);
  if (it == voices.end()) return;
  it->second.clip = clip;
  // The hook runs even for the same clip, so a caller that wants playback to go on must compare
  // first.
  OnClipChanged(voice);
}

const AudioClip* AudioBackend::GetClip(VoiceId voice) const {
  auto it = voices.find(voice.value);
  return it == voices.end() ? nullptr : it->second.clip.Get();
}

const AudioVoiceSettings* AudioBackend::GetSettings(VoiceId voice) const {
  auto it = voices.find(voice.value);
  // Points into the map, whose entries stay put when it grows, so it holds until the voice is
  // destroyed.
  return it == voices.end() ? nullptr : &it->second.settings;
}

template <class Edit>
void AudioBackend::Change(VoiceId voice, Edit&& edit) {
  auto it = voices.find(voice.value);
  if (it == voices.end()) return;
  edit(it->second.settings);
  OnSettingsChanged(voice);
}

void AudioBackend::SetVolume(VoiceId voice, float volume) {
  Change(voice, [&](AudioVoiceSettings& s) { s.volume = Sane(volume, 0, 1, 0); });
}
void AudioBackend::SetPitch(VoiceId voice, float pitch) {
  Change(voice, [&](AudioVoiceSettings& s) { s.pitch = Sane(pitch, 0, 100, 1); });
}
void AudioBackend::SetLoop(VoiceId voice, bool loop) {
  Change(voice, [&](AudioVoiceSettings& s) { s.loop = loop; });
}
void AudioBackend::SetSpatialBlend(VoiceId voice, float blend) {
  Change(voice, [&](AudioVoiceSettings& s) { s.spatialBlend = Sane(blend, 0, 1, 0); });
}
void AudioBackend::SetPosition(VoiceId voice, const glm::vec3& position) {
  Change(voice, [&](AudioVoiceSettings& s) { s.position = position; });
}
void AudioBackend::SetMinDistance(VoiceId voice, float distance) {
  Change(voice, [&](AudioVoiceSettings& s) { s.minDistance = Sane(distance, 0, kFar, s.minDistance); });
}
void AudioBackend::SetMaxDistance(VoiceId voice, float distance) {
  Change(voice, [&](AudioVoiceSettings& s) { s.maxDistance = Sane(distance, 0, kFar, s.maxDistance); });
}
void AudioBackend::SetRolloff(VoiceId voice, AudioRolloffMode mode, std::vector<AudioCurveKey> curve) {
  // The roll-off walks the keys in ascending distance. Keys at the same distance keep their given
  // order, which makes a step: (0.5, 1) then (0.5, 0) drops from 1 to 0 just past 0.5.
  std::stable_sort(curve.begin(), curve.end(),
                   [](const AudioCurveKey& a, const AudioCurveKey& b) { return a.distance < b.distance; });
  Change(voice, [&](AudioVoiceSettings& s) {
    s.rolloff = mode;
    s.curve = std::move(curve);
  });
}

void AudioBackend::SetListener(const AudioListenerPose& pose) { listener = pose; }

const AudioClip* AudioBackend::Playable(const AudioClip* clip) {
  return clip && clip->IsAlive() && clip->frameCount() > 0 ? clip : nullptr;
}

}  // namespace engine
