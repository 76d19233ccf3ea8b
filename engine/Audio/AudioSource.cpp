/*
 * Drives one back-end voice from the component's public fields. Awake creates the voice and
 * OnDestroy frees it; in between, Apply compares the fields with the voice's settings and sends
 * over the differences. Calls that start or resume sound go through Ready, which checks the source
 * and applies the fields first. In a world without an audio system, system stays null and playback
 * does nothing.
 */
#include "engine/Audio/AudioSource.h"

#include <string>

#include "engine/Audio/AudioSystem.h"
#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Transform.h"

namespace engine {

static const bool registered = RegisterComponent<AudioSource>("AudioSource");

namespace {
// The four-iterator form of equal also compares lengths, so a curve that merely begins like the
// other counts as different.
bool SameCurve(const std::vector<AudioCurveKey>& a, const std::vector<AudioCurveKey>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const AudioCurveKey& x, const AudioCurveKey& y) {
    return x.distance == y.distance && x.gain == y.gain;
  });
}
}  // namespace

void AudioSource::VisitFields(FieldVisitor& v) {
  v.Field("clip", clip);
  v.Field("volume", volume);
  v.Field("pitch", pitch);
  v.Field("loop", loop);
  v.Field("playOnAwake", playOnAwake);
  v.Field("spatialBlend", spatialBlend);
  v.Field("minDistance", minDistance);
  v.Field("maxDistance", maxDistance);
  v.Field("rolloffMode", rolloffMode);
  v.Field("rolloffCurve", rolloffCurve);
  v.Field("mute", mute);
}

void AudioSource::Awake() {
  system = AudioSystem::Of(*gameObject->world);
  if (!system) return;
  voice = system->Backend().CreateVoice(clip);
  system->Add(this);
}

void AudioSource::OnEnable() {
  // Runs on every enable, not just the first; without a clip it skips Play.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  if (system) system->Backend().Stop(voice);
}

void AudioSource::OnDestroy() {
  if (!system) return;
  system->Remove(this);
  system->Backend().DestroyVoice(voice);
  // Back to the "none" id, so a later Apply finds no settings and returns.
  voice = {};
}

// Setters run only on a difference: a new clip stops the clip's playback, and the back-end sanitises values.
void AudioSource::Apply() const {
  if (!system) return;
  AudioBackend& b = system->Backend();
  const AudioVoiceSettings* s = b.GetSettings(voice);
  if (!s) return;
  if (b.GetClip(voice) != clip) b.SetClip(voice, clip);
  // Muting sends volume 0 and leaves the field alone: with volume 0.8 the voice gets 0 while muted
  // and 0.8 again afterwards.
  const float heard = mute ? 0.0f : volume;
  if (s->volume != heard) b.SetVolume(voice, heard);
  if (s->pitch != pitch) b.SetPitch(voice, pitch);
  if (s->loop != loop) b.SetLoop(voice, loop);
  if (s->spatialBlend != spatialBlend) b.SetSpatialBlend(voice, spatialBlend);
  if (s->minDistance != minDistance) b.SetMinDistance(voice, minDistance);
  if (s->maxDistance != maxDistance) b.SetMaxDistance(voice, maxDistance);
  if (s->rolloff != rolloffMode || !SameCurve(s->curve, rolloffCurve)) b.SetRolloff(voice, rolloffMode, rolloffCurve);
  const Vector3 position = transform->position();
  if (s->position != position) b.SetPosition(voice, position);
}

AudioBackend* AudioSource::Ready(const char* what) {
  if (!system || !IsActiveAndEnabled()) {
    Debug::LogWarning(std::string("AudioSource on '") + gameObject->name + "' is disabled or inactive; " + what +
                          " ignored",
                      this);
    return nullptr;
  }
  // Fields set since the last frame must reach the voice before the caller's command; otherwise
  // assigning clip and calling Play at once would start the old clip.
  Apply();
  system->UpdateListener();
  return &system->Backend();
}

void AudioSource::Play() {
  if (AudioBackend* b = Ready("Play")) b->Play(voice);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!oneShot) {
    Debug::LogWarning("AudioSource on '" + gameObject->name + "': PlayOneShot without a clip ignored", this);
    return;
  }
  if (AudioBackend* b = Ready("PlayOneShot")) b->PlayOneShot(voice, oneShot, volumeScale);
}

void AudioSource::Pause() {
  // Pause and Stop bypass Ready, so on a disabled source they still reach the voice and give no
  // warning.
  if (system) system->Backend().Pause(voice);
}

void AudioSource::UnPause() {
  if (AudioBackend* b = Ready("UnPause")) b->Resume(voice);
}

void AudioSource::Stop() {
  if (system) system->Backend().Stop(voice);
}

bool AudioSource::isPlaying() const {
  if (!system) return false;
  Apply();  // a clip changed since the last frame has stopped
  return system->Backend().IsPlaying(voice);
}

// Does not call Apply, so after a clip change it reports on the voice's old clip until the fields
// are next applied.
float AudioSource::time() const { return system ? system->Backend().GetTime(voice) : 0.0f; }

void AudioSource::SetTime(float seconds) {
  if (system) system->Backend().SetTime(voice, seconds);
}

}  // namespace engine
