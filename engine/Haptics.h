#pragma once
// Haptic feedback on the device: nine preset patterns and a constant vibration.
//
// The device is looked for at the first request: a game controller with rumble first, else a haptic
// device with rumble (SDL). With none, requests are recorded only and one log line says so; that is not
// an error. Every request is recorded either way (Requests()), so tests and headless runs can check them.
// The record and the device belong to the current Runtime: the device closes when the run ends.
// Main thread only.
#include <vector>

namespace engine {

enum class HapticPreset : int {
  None = -1,  // a constant vibration
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
};

// "Selection", "LightImpact" ...; "None" for None and for values outside the list.
const char* HapticPresetName(HapticPreset preset);

struct HapticRequest {
  HapticPreset preset = HapticPreset::None;  // None: a constant vibration
  float amplitude = 0;                       // 0 to 1
  float frequency = 0;                       // 0 to 1, low (heavy motor) to high (light motor)
  float duration = 0;                        // seconds
  bool played = false;                       // a device took it
};

class Haptics {
 public:
  // Plays a preset (its own amplitude, frequency and duration).
  static void PlayPreset(HapticPreset preset);
  // Plays a constant vibration; amplitude and frequency are clamped to 0..1, duration to 0..10 s, NaN reads as 0.
  static void PlayConstant(float amplitude, float frequency, float duration);

  // Every request since the start or the last ClearRequests, oldest first.
  static const std::vector<HapticRequest>& Requests();
  static void ClearRequests();

  // Whether a device is looked for (true by default). False: requests are recorded only, SDL is not touched.
  static void SetDeviceSearch(bool enabled);
  // Closes the device; the next request looks again.
  static void Close();
};

}  // namespace engine
