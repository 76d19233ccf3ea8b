#pragma once
// Settings of one voice and the 3D maths every back-end shares: distance roll-off, the 2D/3D blend and the
// direction of a source as the listener hears it. Coordinates follow the engine: left-handed, +X right,
// +Y up, +Z forward, distances in world units (metres).
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class FieldVisitor;

// Distance roll-off, as common engines draw it between minDistance and maxDistance.
enum class AudioRolloffMode {
  Logarithmic,  // 1 up to minDistance, then minDistance / distance; held at its maxDistance value beyond
  Linear,       // 1 up to minDistance, falling in a straight line to 0 at maxDistance
  Custom,       // piecewise-linear curve over distance / maxDistance (0..1); no keys = no roll-off
};

struct AudioCurveKey {
  float distance = 0;  // fraction of maxDistance, 0..1
  float gain = 1;      // 0..1
  void VisitFields(FieldVisitor& v);  // "distance", "gain" (templates)
};

struct AudioVoiceSettings {
  float volume = 1;          // linear gain, 0..1
  float pitch = 1;           // playback rate (2 = an octave up and twice as fast), >= 0
  bool loop = false;
  float spatialBlend = 0;    // 0 = 2D (no roll-off, centred), 1 = fully 3D
  glm::vec3 position{0.0f};  // world position of the source
  float minDistance = 1;     // world units
  float maxDistance = 500;   // world units
  AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;
  std::vector<AudioCurveKey> curve;  // for AudioRolloffMode::Custom, sorted by distance
};

struct AudioListenerPose {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0, 0, 1};
  glm::vec3 up{0, 1, 0};
};

class AudioSpatial {
 public:
  // Roll-off factor (0..1) of the settings' curve at distance.
  static float Attenuation(const AudioVoiceSettings& s, float distance);
  // What the listener hears of the voice: volume x the roll-off, blended by spatialBlend.
  static float Gain(const AudioVoiceSettings& s, const AudioListenerPose& listener);
  // Unit direction of the source in listener space (+X right, +Y up, +Z ahead), bent towards straight
  // ahead as spatialBlend falls; zero (centred) for a 2D voice or a source at the listener.
  static glm::vec3 Direction(const AudioVoiceSettings& s, const AudioListenerPose& listener);
};

}  // namespace engine
