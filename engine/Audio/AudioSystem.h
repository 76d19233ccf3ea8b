#pragma once
// The world's audio: owns the back-end, keeps the audio sources and listeners of the world, and once per
// frame (render phase, real time) moves each source's voice to its transform, the listener to the live
// AudioListener's transform (the camera's), then updates the back-end.
//
// Back-end choice (one info log line when the system is made): the recording back-end unless the process
// allows an audio device (SetDeviceAllowed, done by the windowed executable) and the CI variable is unset;
// then OpenAL on the default device, or the recording back-end when no device opens. Tests, tools and
// headless runs therefore play nothing and can read what was asked through Recording().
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
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;

  // The world's audio system; added with the default back-end (see above) when the world has none.
  static AudioSystem& Of(World& world);
  // Whether systems made by Of may open an audio device; false until the executable allows it.
  static void SetDeviceAllowed(bool allowed);
  static bool DeviceAllowed();
  // The default back-end as described above, with its log line.
  static std::unique_ptr<AudioBackend> CreateBackend();

  AudioBackend& Backend() { return *backend; }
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
  std::unique_ptr<AudioBackend> backend;
  std::vector<AudioSource*> sources;      // awake, not destroyed
  std::vector<AudioListener*> listeners;  // enabled, in enabling order; the last one hears
};

}  // namespace engine
