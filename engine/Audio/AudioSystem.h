#pragma once
// The world's audio: owns the back-end, keeps the audio sources and listeners of the world, and once per
// frame (render phase, real time) moves each source's voice to its transform, the listener to the live
// AudioListener's transform (the camera's), then updates the back-end.
//
// Back-end choice (one info log line, when the back-end is first needed): the recording back-end unless the world's
// definition asks for the device (AudioOutput::Device, the windowed executable) and the CI variable is
// unset; then OpenAL on the default device, or the recording back-end when no device opens. Tests, tools
// and headless runs therefore play nothing and can read what was asked through Recording(). A world whose
// definition leaves audio out has no audio system: its sources stay silent.
//
// Application pause and resume pause nothing here: whoever plays sound decides what a pause stops.
#include <memory>
#include <vector>

#include "engine/Audio/AudioBackend.h"
#include "engine/World.h"

namespace engine {

class AudioSource;
class AudioListener;
class RecordingAudioBackend;

class AudioSystem final : public WorldSystem {
 public:
  // allowDevice: the run may open an audio device (see above). The back-end is made when first needed, so a
  // world that plays nothing opens nothing.
  explicit AudioSystem(bool allowDevice);
  ~AudioSystem() override;

  // The world's audio system; nullptr when its definition left audio out.
  static AudioSystem* Of(World& world);
  // The back-end as described above (deviceAllowed: the run may open an audio device), with its log line.
  static std::unique_ptr<AudioBackend> CreateBackend(bool deviceAllowed);

  AudioBackend& Backend();
  // The back-end when it records (headless, tests), else nullptr.
  RecordingAudioBackend* Recording();

  uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Render); }
  // deltaTime is the frame's real (unscaled) time: the render phase receives it.
  void Run(FramePhase phase, float deltaTime) override;

  // Pushes the live listener's pose to the back-end now (playback calls do it before they start).
  void UpdateListener();
  AudioListener* ActiveListener() const;

  // Engine-internal: sources and listeners enter and leave the system.
  void Add(AudioSource* source);
  void Remove(AudioSource* source);
  void Enable(AudioListener* listener);
  void Disable(AudioListener* listener);

 private:
  std::unique_ptr<AudioBackend> backend;  // made by Backend()
  bool deviceAllowed = false;
  std::vector<AudioSource*> sources;      // awake, not destroyed
  std::vector<AudioListener*> listeners;  // enabled, in enabling order; the last one hears
};

}  // namespace engine
