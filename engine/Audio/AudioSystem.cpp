/*
 * Joins the world's sources and listeners to a back-end made lazily: the first Backend() call
 * picks it from deviceAllowed, the CI variable and a look for sound outputs, and it then stays for
 * the system's life. Until that call Run returns at once. Both lists hold plain pointers without
 * owning them, so a component has to be taken out before it dies.
 */
#include <cstdlib>
#include <filesystem>
#include "engine/Audio/AudioSystem.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/Audio/AudioListener.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/OpenALBackend.h"
#include "engine/Audio/RecordingAudioBackend.h"
#include "engine/Debug.h"
#include "engine/Transform.h"

namespace engine {

namespace {
// The comparison is exact: CI=1 or CI=False counts as a CI run, while an empty value, 0 or false
// does not.
bool UnderCi() {
  const char* ci = std::getenv("CI");
  return ci && *ci && std::string(ci) != "0" && std::string(ci) != "false";
}
}  // namespace

AudioSystem::AudioSystem(bool allowDevice) : deviceAllowed(allowDevice) {}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Of(World& world) { return world.GetSystem<AudioSystem>(); }

namespace {
// Whether any sound server or card is there for OpenAL to open; without one, its back-ends (and ALSA)
// would print several lines of their own before failing.
bool AudioOutputLikely() {
  std::error_code ec;
  if (std::getenv("ALSOFT_DRIVERS") || std::getenv("PULSE_SERVER")) return true;
  if (std::filesystem::exists("/dev/snd", ec)) return true;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"))
    for (const char* socket : {"pulse/native", "pipewire-0"})
      if (std::filesystem::exists(std::filesystem::path(run) / socket, ec)) return true;
  return false;
}
}  // namespace

std::unique_ptr<AudioBackend> AudioSystem::CreateBackend(bool deviceAllowed) {
  if (deviceAllowed && !UnderCi() && !AudioOutputLikely()) {
    Debug::LogWarning("Audio: no audio device; running without sound");
    return AudioBackend::CreateDefault(true);
  }
  const bool silent = !deviceAllowed || UnderCi();
  std::unique_ptr<AudioBackend> b = AudioBackend::CreateDefault(silent);
  if (auto* device = dynamic_cast<OpenALBackend*>(b.get()))
    Debug::Log("Audio: OpenAL on '" + device->DeviceName() + "'");
  else if (silent)
    Debug::Log("Audio: recording back-end, nothing is played (headless, test or CI run)");
  // Without a device, OpenALBackend::Open has said so in its one line.
  return b;
}

AudioBackend& AudioSystem::Backend() {
  if (!backend) backend = CreateBackend(deviceAllowed);
  return *backend;
}

// Goes through Backend(), so asking creates the back-end if there is none yet.
RecordingAudioBackend* AudioSystem::Recording() { return dynamic_cast<RecordingAudioBackend*>(&Backend()); }

void AudioSystem::Run(FramePhase, float deltaTime) {
  if (!backend) return;  // nothing was ever played
  // Sources go first, then the listener, so the back-end's Update works from this frame's state of
  // both. Apply must not add or remove sources, which would invalidate this loop.
  for (AudioSource* source : sources)
    if (source->IsActiveAndEnabled()) source->Apply();
  UpdateListener();
  backend->Update(deltaTime);
}

AudioListener* AudioSystem::ActiveListener() const { return listeners.empty() ? nullptr : listeners.back(); }

void AudioSystem::UpdateListener() {
  AudioListener* listener = ActiveListener();
  if (!listener || !backend) return;
  const Transform* t = listener->transform;
  backend->SetListener(AudioListenerPose{.position = t->position(), .forward = t->forward(), .up = t->up()});
}

void AudioSystem::Add(AudioSource* source) { sources.push_back(source); }

void AudioSystem::Remove(AudioSource* source) { std::erase(sources, source); }

// Erasing first keeps one entry per listener and moves a re-enabled one to the end: enabling A, B,
// A leaves B, A, and A hears.
void AudioSystem::Enable(AudioListener* listener) {
  std::erase(listeners, listener);
  listeners.push_back(listener);
  UpdateListener();
}

// No pose is pushed here: a listener that takes over is heard from the next UpdateListener, and
// with none left the last pose stays.
void AudioSystem::Disable(AudioListener* listener) { std::erase(listeners, listener); }

}  // namespace engine
