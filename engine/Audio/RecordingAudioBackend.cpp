/*
 * Turns playback calls into log entries plus simulated playbacks, with no sound produced. Play and
 * PlayOneShot go through Record first and add a Playback only if the request can start; Update
 * then advances the clock and the playbacks and drops the finished ones. The log and the playing
 * map are independent, so clearing requests leaves playbacks running. A voice's list can hold its
 * own clip next to several one-shots.
 */
#include "engine/Audio/RecordingAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The returned reference points into the requests vector, so it holds only until the next Record
// or ClearRequests. Callers use it at once to correct the started flag.
AudioRequest& RecordingAudioBackend::Record(AudioRequestKind kind, VoiceId voice, const AudioClip* clip,
                                            float volumeScale) {
  AudioRequest r;
  r.kind = kind;
  r.voice = voice;
  r.time = clock;
  if (clip) r.clip = clip->name;
  if (const AudioVoiceSettings* s = GetSettings(voice)) {
    r.volume = s->volume * volumeScale;
    r.pitch = s->pitch;
    r.loop = kind == AudioRequestKind::PlayOneShot ? false : s->loop;
    r.spatialBlend = s->spatialBlend;
    r.position = s->position;
    r.maxDistance = s->maxDistance;
    r.gain = AudioSpatial::Gain(*s, Listener()) * volumeScale;
  } else {
    // Without settings the entry keeps its default volume, pitch and gain.
    r.started = false;
  }
  requests.push_back(std::move(r));
  return requests.back();
}

int RecordingAudioBackend::Count(std::string_view clip, AudioRequestKind kind) const {
  return static_cast<int>(std::count_if(requests.begin(), requests.end(), [&](const AudioRequest& r) {
    return r.kind == kind && r.clip == clip;
  }));
}

size_t RecordingAudioBackend::ActivePlaybacks() const {
  size_t n = 0;
  for (const auto& [id, list] : playing) n += list.size();
  return n;
}

void RecordingAudioBackend::EndOwn(VoiceId voice) {
  auto it = playing.find(voice.value);
  if (it == playing.end()) return;
  // May leave an empty list under the voice; IsPlaying answers false for it and Update removes it.
  std::erase_if(it->second, [](const Playback& p) { return p.own; });
}

RecordingAudioBackend::Playback* RecordingAudioBackend::Own(VoiceId voice) {
  auto it = playing.find(voice.value);
  if (it == playing.end()) return nullptr;
  for (Playback& p : it->second)
    if (p.own) return &p;
  return nullptr;
}

bool RecordingAudioBackend::Play(VoiceId voice) {
  const AudioClip* clip = Playable(GetClip(voice));
  // Logs the voice's clip as assigned, not the Playable result, so a refused clip still shows its
  // name.
  AudioRequest& r = Record(AudioRequestKind::Play, voice, GetClip(voice));
  if (!clip || !r.started) {
    r.started = false;
    return false;
  }
  // Playing again restarts the voice's own clip from zero, while its one-shots carry on.
  EndOwn(voice);
  playing[voice.value].push_back(Playback{.length = clip->length(), .own = true});
  return true;
}

bool RecordingAudioBackend::PlayOneShot(VoiceId voice, const AudioClip* clip, float volumeScale) {
  clip = Playable(clip);
  // A negative, infinite or NaN scale becomes 0; the one-shot still starts and runs its length.
  const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
  AudioRequest& r = Record(AudioRequestKind::PlayOneShot, voice, clip, scale);
  if (!clip || !r.started) {
    r.started = false;
    return false;
  }
  playing[voice.value].push_back(Playback{.length = clip->length()});
  return true;
}

void RecordingAudioBackend::Pause(VoiceId voice) {
  Record(AudioRequestKind::Pause, voice, GetClip(voice));
  if (auto it = playing.find(voice.value); it != playing.end())
    for (Playback& p : it->second) p.paused = true;
}

void RecordingAudioBackend::Resume(VoiceId voice) {
  Record(AudioRequestKind::Resume, voice, GetClip(voice));
  if (auto it = playing.find(voice.value); it != playing.end())
    for (Playback& p : it->second) p.paused = false;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
  Record(AudioRequestKind::Stop, voice, GetClip(voice));
  playing.erase(voice.value);
}

bool RecordingAudioBackend::IsPlaying(VoiceId voice) const {
  auto it = playing.find(voice.value);
  if (it == playing.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [](const Playback& p) { return !p.paused; });
}

float RecordingAudioBackend::GetTime(VoiceId voice) const {
  const Playback* own = const_cast<RecordingAudioBackend*>(this)->Own(voice);
  return own ? own->time : 0.0f;
}

void RecordingAudioBackend::SetTime(VoiceId voice, float seconds) {
  // Seeking to the full length does not end the playback here; the next Update that finds it
  // unpaused ends it or wraps it to the start.
  if (Playback* own = Own(voice))
    own->time = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, own->length) : 0.0f;
}

void RecordingAudioBackend::OnClipChanged(VoiceId voice) { EndOwn(voice); }

void RecordingAudioBackend::Update(float deltaTime) {
  const float dt = std::isfinite(deltaTime) ? std::max(deltaTime, 0.0f) : 0.0f;
  clock += dt;
  for (auto& [id, list] : playing) {
    const AudioVoiceSettings* s = GetSettings(VoiceId{id});
    const float pitch = s ? s->pitch : 1.0f;
    const bool loop = s && s->loop;
    std::erase_if(list, [&](Playback& p) {
      if (p.paused) return false;
      p.time += dt * pitch;
      if (p.time < p.length) return false;
      if (p.own && loop) {
        // Keeps the overshoot: a 2 s clip at 1.5 s advanced by 1 s reaches 2.5 and continues at
        // 0.5. One-shots never get here.
        p.time = std::fmod(p.time, p.length);
        return false;
      }
      return true;
    });
  }
  // Runs after the loop because erasing map entries inside it would invalidate its iterator.
  std::erase_if(playing, [](const auto& entry) { return entry.second.empty(); });
}

}  // namespace engine
