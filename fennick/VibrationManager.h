#pragma once
// Haptics: nine presets and a constant vibration, each request with a cooldown. A request for a cooldown
// key that comes before the key's gap (delta, seconds of scaled time) has passed is dropped silently.
// Preset keys are the preset's name + "-" + key ("LightImpact-"), a constant vibration's is key alone.
// Nothing plays unless both the settings asset's `Vibration` and the saved haptics switch are on.
#include <string>
#include <unordered_map>

#include "engine/Haptics.h"
#include "fennick/Abstracts/BaseManager.h"

namespace fennick {

class VibrationManager : public BaseManager {
 public:
  void Selection(float delta = 0.03f, const std::string& key = "");
  void Success(float delta = 0.03f, const std::string& key = "");
  void Warning(float delta = 0.03f, const std::string& key = "");
  void Failure(float delta = 0.03f, const std::string& key = "");
  void LightImpact(float delta = 0.03f, const std::string& key = "");
  void MediumImpact(float delta = 0.03f, const std::string& key = "");
  void HeavyImpact(float delta = 0.03f, const std::string& key = "");
  void RigidImpact(float delta = 0.03f, const std::string& key = "");
  void SoftImpact(float delta = 0.03f, const std::string& key = "");
  // Constant vibration: amplitude and frequency 0 to 1, duration in seconds; the cooldown key is key itself.
  void CustomVibration(float amplitude, float frequency, float duration, float delta = 0.03f,
                       const std::string& key = "");
  // impact > 0.66: heavy; > 0.33: medium; otherwise light.
  void SmartImpact(float impact, float delta = 0.03f, const std::string& key = "");

 protected:
  void Awake() override;

 private:
  void Preset(engine::HapticPreset preset, float delta, const std::string& key);
  // The request steps: switches, cooldown, then play. Amplitude, frequency and duration serve kind None.
  void Request(engine::HapticPreset kind, float delta, const std::string& cooldownKey, float amplitude = 0,
               float frequency = 0, float duration = 0);
  bool Enabled() const;

  std::unordered_map<std::string, double> _vibrations;  // cooldown key to the scaled time (s) it ends
};

}  // namespace fennick
