/*
 * Maps each voice to a list of playbacks, each holding its own AL source and a share in a cached
 * buffer. Start takes buffer and source, sets gain and position and plays; End gives both back,
 * after a stop, a replay or when Update finds the source stopped. Update has to run regularly,
 * since finished sources return to the pool there. The AL calls rely on the context that Open
 * makes current and the Impl destructor releases.
 */
#include <cstdlib>
#include "engine/Audio/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Debug.h"

namespace engine {
namespace {

struct Playback {
  ALuint source = 0;
  int clipId = 0;        // key of the buffer it plays
  float volumeScale = 1;  // one-shot scale; 1 for the voice's own clip
  // True for the clip started by Play; such a playback can loop, seek and report its time, a
  // one-shot cannot.
  bool own = false;
  // Set by Pause, so that Update and Resume can tell a held source from one that ran out.
  bool paused = false;
};

struct Buffer {
  ALuint id = 0;
  Ref<const AudioClip> clip;  // the buffer outlives its clip while a source still plays it
  int users = 0;
};

ALint StateOf(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

}  // namespace

struct OpenALBackend::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::string deviceName;
  std::unordered_map<int, Buffer> buffers;  // by clip instance id (never reused)
  std::vector<ALuint> freeSources;
  std::unordered_map<uint32_t, std::vector<Playback>> playing;
  bool reportedNoSource = false;

  // The order matters: sources let go of their buffers before those are deleted, since AL refuses
  // to delete an attached buffer, and the context goes after both because the AL calls need it.
  ~Impl() {
    for (auto& [id, list] : playing)
      for (Playback& p : list) freeSources.push_back(p.source);
    for (ALuint s : freeSources) {
      alSourceStop(s);
      alSourcei(s, AL_BUFFER, 0);
    }
    if (!freeSources.empty()) alDeleteSources(static_cast<ALsizei>(freeSources.size()), freeSources.data());
    for (auto& [id, b] : buffers) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
  }

  ALuint TakeSource(const AudioClip& clip) {
    if (!freeSources.empty()) {
      ALuint s = freeSources.back();
      freeSources.pop_back();
      return s;
    }
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) {
      if (!reportedNoSource)
        Debug::LogError("OpenAL: out of sources, '" + clip.name + "' and further sounds are dropped until one frees");
      reportedNoSource = true;
      return 0;
    }
    // Set once per source and kept through the pool: positions are read relative to the listener,
    // so its pose never has to be sent to AL.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0);
    return s;
  }

  ALuint AcquireBuffer(const AudioClip& clip) {
    // A new clip gets an empty entry here, and id 0 marks it as not loaded yet; the failure path
    // has to erase it again.
    Buffer& b = buffers[clip.GetInstanceID()];
    if (b.id == 0) {
      alGetError();
      alGenBuffers(1, &b.id);
      alBufferData(b.id, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.pcm().data(),
                   static_cast<ALsizei>(clip.pcm().size() * sizeof(int16_t)), clip.sampleRate());
      if (alGetError() != AL_NO_ERROR) {
        Debug::LogError("OpenAL: cannot load clip '" + clip.name + "' into a buffer");
        if (alIsBuffer(b.id)) alDeleteBuffers(1, &b.id);
        buffers.erase(clip.GetInstanceID());
        return 0;
      }
      b.clip = &clip;
    }
    ++b.users;
    return b.id;
  }

  // Stops before detaching, because AL rejects a buffer change on a playing or paused source. The
  // caller must drop p from its list, or the pooled source would be used twice.
  void End(Playback& p) {
    alSourceStop(p.source);
    alSourcei(p.source, AL_BUFFER, 0);
    freeSources.push_back(p.source);
    if (auto it = buffers.find(p.clipId); it != buffers.end()) --it->second.users;
  }

  void EndWhere(uint32_t voice, bool onlyOwn) {
    auto it = playing.find(voice);
    if (it == playing.end()) return;
    std::erase_if(it->second, [&](Playback& p) {
      if (onlyOwn && !p.own) return false;
      End(p);
      return true;
    });
    // No voice keeps an empty list, so an entry in playing means at least one playback.
    if (it->second.empty()) playing.erase(it);
  }

  bool Start(uint32_t voice, const AudioVoiceSettings& s, const AudioListenerPose& listener,
             const AudioClip& clip, bool own, float volumeScale) {
    Playback p{.clipId = clip.GetInstanceID(), .volumeScale = volumeScale, .own = own};
    const ALuint buffer = AcquireBuffer(clip);
    if (buffer == 0) return false;
    p.source = TakeSource(clip);
    if (p.source == 0) {
      // Hands back the share AcquireBuffer counted; otherwise Update could never delete the
      // buffer.
      --buffers[p.clipId].users;
      return false;
    }
    reportedNoSource = false;
    alSourcei(p.source, AL_BUFFER, static_cast<ALint>(buffer));
    // Comes before alSourcePlay, so a reused source does not start with its last sound's gain,
    // pitch or position.
    Apply(s, listener, p);
    alSourcePlay(p.source);
    playing[voice].push_back(p);
    return true;
  }

  void Apply(const AudioVoiceSettings& s, const AudioListenerPose& listener, const Playback& p) {
    const glm::vec3 d = AudioSpatial::Direction(s, listener);
    // The scale is applied again at each refresh, then clamped: a gain of 0.5 with scale 1.5 gives
    // 0.75, with scale 3 it stops at 1.
    alSourcef(p.source, AL_GAIN, std::clamp(AudioSpatial::Gain(s, listener) * p.volumeScale, 0.0f, 1.0f));
    alSourcef(p.source, AL_PITCH, std::max(s.pitch, 1e-3f));  // OpenAL needs a positive pitch
    alSource3f(p.source, AL_POSITION, d.x, d.y, -d.z);      // OpenAL looks down -Z
    // A looping one-shot would never reach AL_STOPPED, so Update could not reclaim its source.
    alSourcei(p.source, AL_LOOPING, p.own && s.loop ? AL_TRUE : AL_FALSE);
  }
};

std::unique_ptr<OpenALBackend> OpenALBackend::Open(const std::string& deviceName) {
  const std::string what = deviceName.empty() ? std::string("the default audio device")
                                              : "audio device '" + deviceName + "'";
  // The library's own error lines would repeat ours: keep it quiet unless asked otherwise.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!device) {
    Debug::LogWarning("OpenAL: cannot open " + what + "; running without sound");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    Debug::LogWarning("OpenAL: cannot create a context on " + what + "; running without sound");
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  alDistanceModel(AL_NONE);  // roll-off is ours, see AudioSpatial
  auto impl = std::make_unique<Impl>();
  impl->device = device;
  impl->context = context;
  const ALCchar* spec = alcGetString(device, ALC_DEVICE_SPECIFIER);
  impl->deviceName = spec ? spec : deviceName;
  return std::unique_ptr<OpenALBackend>(new OpenALBackend(std::move(impl)));
}

OpenALBackend::OpenALBackend(std::unique_ptr<Impl> i) : impl(std::move(i)) {}
// Defined here, where Impl is complete, as unique_ptr needs to delete it.
OpenALBackend::~OpenALBackend() = default;

const std::string& OpenALBackend::DeviceName() const { return impl->deviceName; }

size_t OpenALBackend::ActiveSources() const {
  size_t n = 0;
  for (const auto& [id, list] : impl->playing) n += list.size();
  return n;
}

// The checks come before EndWhere, so a call they refuse leaves the current clip running. A replay
// starts from the beginning and leaves one-shots alone; if Start then fails, the old clip has
// already ended.
bool OpenALBackend::Play(VoiceId voice) {
  const AudioVoiceSettings* s = GetSettings(voice);
  const AudioClip* clip = Playable(GetClip(voice));
  if (!s || !clip) return false;
  impl->EndWhere(voice.value, true);
  return impl->Start(voice.value, *s, Listener(), *clip, true, 1);
}

bool OpenALBackend::PlayOneShot(VoiceId voice, const AudioClip* clip, float volumeScale) {
  const AudioVoiceSettings* s = GetSettings(voice);
  clip = Playable(clip);
  if (!s || !clip) return false;
  // NaN, infinite and negative scales become 0: the one-shot still starts, silently.
  const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
  return impl->Start(voice.value, *s, Listener(), *clip, false, scale);
}

void OpenALBackend::Pause(VoiceId voice) {
  auto it = impl->playing.find(voice.value);
  if (it == impl->playing.end()) return;
  for (Playback& p : it->second) {
    // A source that has already run out must not be marked paused: Update would keep it and Resume
    // would play it again from the start.
    if (p.paused || StateOf(p.source) != AL_PLAYING) continue;
    alSourcePause(p.source);
    p.paused = true;
  }
}

void OpenALBackend::Resume(VoiceId voice) {
  auto it = impl->playing.find(voice.value);
  if (it == impl->playing.end()) return;
  for (Playback& p : it->second) {
    if (!p.paused) continue;
    alSourcePlay(p.source);
    p.paused = false;
  }
}

void OpenALBackend::Stop(VoiceId voice) { impl->EndWhere(voice.value, false); }

bool OpenALBackend::IsPlaying(VoiceId voice) const {
  auto it = impl->playing.find(voice.value);
  if (it == impl->playing.end()) return false;
  // One-shots count too, so a voice can be playing after its own clip has ended.
  return std::any_of(it->second.begin(), it->second.end(),
                     [](const Playback& p) { return !p.paused && StateOf(p.source) == AL_PLAYING; });
}

float OpenALBackend::GetTime(VoiceId voice) const {
  auto it = impl->playing.find(voice.value);
  if (it == impl->playing.end()) return 0;
  // Play ends the old clip first, so there is at most one own playback to find.
  for (const Playback& p : it->second) {
    if (!p.own) continue;
    ALfloat seconds = 0;
    alGetSourcef(p.source, AL_SEC_OFFSET, &seconds);
    return seconds;
  }
  return 0;
}

void OpenALBackend::SetTime(VoiceId voice, float seconds) {
  const AudioClip* clip = GetClip(voice);
  auto it = impl->playing.find(voice.value);
  if (!clip || it == impl->playing.end() || !std::isfinite(seconds)) return;
  for (const Playback& p : it->second)
    if (p.own) alSourcef(p.source, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, clip->length()));
}

void OpenALBackend::Update(float /*deltaTime*/) {
  for (auto it = impl->playing.begin(); it != impl->playing.end();) {
    const AudioVoiceSettings* s = GetSettings(VoiceId{it->first});
    std::erase_if(it->second, [&](Playback& p) {
      // Paused playbacks are kept however long they wait, but a voice without settings loses them
      // all.
      if (!s || (!p.paused && StateOf(p.source) == AL_STOPPED)) {
        impl->End(p);
        return true;
      }
      impl->Apply(*s, Listener(), p);
      return false;
    });
    it = it->second.empty() ? impl->playing.erase(it) : std::next(it);
  }
  // Buffers of clips that are gone and that nothing plays any more.
  std::erase_if(impl->buffers, [](auto& entry) {
    const Buffer& b = entry.second;
    // A clip that is still alive keeps its buffer at zero users, ready for the next Play without
    // another upload. Running after the loop above lets counts dropped there take effect in the
    // same call.
    if (b.users > 0 || b.clip.Get()) return false;
    alDeleteBuffers(1, &b.id);
    return true;
  });
}

void OpenALBackend::OnVoiceDestroyed(VoiceId voice) { impl->EndWhere(voice.value, false); }

void OpenALBackend::OnClipChanged(VoiceId voice) { impl->EndWhere(voice.value, true); }

// Acts at once on one-shots and paused playbacks as well, without waiting for Update.
void OpenALBackend::OnSettingsChanged(VoiceId voice) {
  const AudioVoiceSettings* s = GetSettings(voice);
  auto it = impl->playing.find(voice.value);
  if (!s || it == impl->playing.end()) return;
  for (const Playback& p : it->second) impl->Apply(*s, Listener(), p);
}

}  // namespace engine
