#pragma once
// A sound emitter on a GameObject: one voice of the world's AudioSystem. The fields are read by the voice
// before every playback call and once per frame, so a change applies at the next call or frame; the
// voice's 3D position is its transform's world position.
//
// Life: the voice is made at creation (Awake); enabling plays the clip when playOnAwake is set; disabling
// (or deactivating the object) stops everything it plays; destroying frees the voice. Playback calls on a
// source that is not active and enabled do nothing but warn.
#include <vector>

#include "engine/Audio/AudioBackend.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSpatial.h"
#include "engine/Component.h"

namespace engine {

class AudioSystem;

class AudioSource final : public Component {
 public:
  AudioClip* clip = nullptr;  // the source's own clip (Play); changing it stops the clip's playback
  float volume = 1;           // linear gain, 0..1
  float pitch = 1;            // playback rate, >= 0
  bool loop = false;          // the own clip restarts at its end
  bool playOnAwake = true;    // Play when enabled
  float spatialBlend = 0;     // 0 = 2D .. 1 = fully 3D
  float minDistance = 1;      // world units: full volume up to here
  float maxDistance = 500;    // world units: end of the roll-off
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  std::vector<AudioCurveKey> rolloffCurve;  // for AudioRolloffMode::Custom, distance as a fraction of maxDistance
  bool mute = false;          // silent while set; playback goes on

  // Plays the own clip from its start (restarting it when it plays).
  void Play();
  // Plays clip once over whatever the source plays, at volume x volumeScale; the source's other settings apply.
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
  void Pause();    // holds the clip and its one-shots
  void UnPause();  // goes on with what Pause held
  void Stop();     // ends the clip and its one-shots
  // True while the clip or a one-shot sounds (false while paused).
  bool isPlaying() const;
  float time() const;  // seconds into the own clip
  void SetTime(float seconds);

  VoiceId Voice() const { return voice; }
  // Writes the fields and the transform's position into the voice (the system does it every frame).
  void Apply() const;

  void VisitFields(FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The back-end when the source can play now, else nullptr after a warning naming what.
  AudioBackend* Ready(const char* what);

  AudioSystem* system = nullptr;  // the world's; outlives every component of the world
  VoiceId voice;
};

}  // namespace engine
