/*
 * Turns a haptic request into one rumble pulse on an SDL device and a record of it. A preset takes
 * its pulse from a table, a constant vibration clamps its arguments, and both go through Record,
 * which tries Play first and then stores the outcome. The first Play that may search opens the
 * device. The state kept in the current Runtime holds that device, the search flags and the list
 * of requests.
 */
#include "engine/Haptics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL2/SDL.h>

#include "engine/Debug.h"
#include "engine/Runtime.h"

namespace engine {

namespace {

struct Shape {
  float amplitude, frequency, duration;  // 0..1, 0..1, seconds
};

// Presets as single pulses, from a soft tick to a heavy knock.
constexpr Shape kPresetShapes[] = {
    {0.25f, 0.90f, 0.020f},  // Selection
    {0.60f, 0.60f, 0.120f},  // Success
    {0.75f, 0.50f, 0.150f},  // Warning
    {0.90f, 0.40f, 0.200f},  // Failure
    {0.30f, 0.70f, 0.030f},  // LightImpact
    {0.55f, 0.50f, 0.050f},  // MediumImpact
    {0.90f, 0.30f, 0.070f},  // HeavyImpact
    {0.80f, 1.00f, 0.030f},  // RigidImpact
    {0.50f, 0.10f, 0.060f},  // SoftImpact
};
// Indexed by the preset's value, as kPresetShapes is, so both tables must follow the order of
// HapticPreset. kPresetCount comes from this table and bounds the lookups in both.
constexpr const char* kPresetNames[] = {"Selection",    "Success",      "Warning",     "Failure",   "LightImpact",
                                        "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact"};
constexpr int kPresetCount = static_cast<int>(std::size(kPresetNames));

struct HapticState {
  std::vector<HapticRequest> requests;
  bool search = true;
  // Set by a search even when it finds nothing, so a run without a device does not search again at
  // the next request. CloseDevice clears it.
  bool searched = false;
  // True only after SDL_InitSubSystem succeeded. SDL counts these calls, so each success is paired
  // with one SDL_QuitSubSystem.
  bool subsystemsUp = false;
  // At most one of controller and haptic is set: the search for a haptic device is skipped once a
  // controller is found.
  SDL_GameController* controller = nullptr;
  SDL_Haptic* haptic = nullptr;
  ~HapticState() { CloseDevice(); }
  // Closes the devices before their subsystems go down. The fields are reset so that a second
  // call, such as the destructor's after Close, finds nothing left to release.
  void CloseDevice() {
    if (controller) SDL_GameControllerClose(controller);
    if (haptic) SDL_HapticClose(haptic);
    if (subsystemsUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
    controller = nullptr;
    haptic = nullptr;
    subsystemsUp = false;
    searched = false;
  }
};

HapticState& S() { return Runtime::State<HapticState>(); }

// NaN needs its own test: comparisons with it are false, so std::clamp would hand it back.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

void FindDevice(HapticState& s) {
  s.searched = true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) {
    Debug::Log(std::string("Haptics: no haptic device (") + SDL_GetError() + "); requests are recorded only");
    return;
  }
  s.subsystemsUp = true;
  for (int i = 0; i < SDL_NumJoysticks() && !s.controller; ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* gc = SDL_GameControllerOpen(i);
    if (gc && SDL_GameControllerHasRumble(gc))
      s.controller = gc;
    else if (gc)
      SDL_GameControllerClose(gc);
  }
  for (int i = 0; i < SDL_NumHaptics() && !s.controller && !s.haptic; ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
      s.haptic = h;
    else if (h)
      SDL_HapticClose(h);
  }
  if (s.controller)
    Debug::Log(std::string("Haptics: rumble on controller '") + SDL_GameControllerName(s.controller) + "'");
  else if (s.haptic)
    Debug::Log(std::string("Haptics: rumble on device '") + SDL_HapticName(SDL_HapticIndex(s.haptic)) + "'");
  else
    Debug::Log("Haptics: no haptic device; requests are recorded only");
}

// Sends one pulse to the device; false when there is none to take it.
bool Play(HapticState& s, float amplitude, float frequency, float duration) {
  if (!s.search) return false;
  if (!s.searched) FindDevice(s);
  auto ms = static_cast<Uint32>(std::lround(duration * 1000.0f));
  if (s.controller) {
    // Two motors: the low-frequency (heavy) one and the high-frequency (light) one share the amplitude.
    auto low = static_cast<Uint16>(std::lround(amplitude * (1.0f - frequency) * 0xFFFF));
    // Success, with amplitude 0.6 and frequency 0.6, gives low 15728 and high 23593 out of 65535.
    auto high = static_cast<Uint16>(std::lround(amplitude * frequency * 0xFFFF));
    return SDL_GameControllerRumble(s.controller, low, high, ms) == 0;
  }
  // This kind of rumble takes a strength and a length, so frequency has no effect here.
  if (s.haptic) return SDL_HapticRumblePlay(s.haptic, amplitude, ms) == 0;
  return false;
}

void Record(HapticPreset preset, float amplitude, float frequency, float duration) {
  HapticState& s = S();
  HapticRequest r{preset, amplitude, frequency, duration, false};
  r.played = Play(s, amplitude, frequency, duration);
  s.requests.push_back(r);
}

}  // namespace

const char* HapticPresetName(HapticPreset preset) {
  int i = static_cast<int>(preset);
  // None is -1, so the lower bound sends it to "None" as well.
  return i >= 0 && i < kPresetCount ? kPresetNames[i] : "None";
}

void Haptics::PlayPreset(HapticPreset preset) {
  int i = static_cast<int>(preset);
  if (i < 0 || i >= kPresetCount) {
    Debug::LogError("Haptics: preset " + std::to_string(i) + " does not exist; nothing played");
    return;
  }
  const Shape& shape = kPresetShapes[i];
  Record(preset, shape.amplitude, shape.frequency, shape.duration);
}

void Haptics::PlayConstant(float amplitude, float frequency, float duration) {
  // The upper bound also limits the pulse in Play to 10000 ms; an infinite duration becomes 10 s.
  float seconds = std::isnan(duration) ? 0.0f : std::clamp(duration, 0.0f, 10.0f);
  Record(HapticPreset::None, Clamp01(amplitude), Clamp01(frequency), seconds);
}

// Refers to the live list: a later request may reallocate it, which invalidates references to its
// elements.
const std::vector<HapticRequest>& Haptics::Requests() { return S().requests; }
void Haptics::ClearRequests() { S().requests.clear(); }

void Haptics::SetDeviceSearch(bool enabled) {
  // Closing also clears searched, so the first request after enabling the search again looks for a
  // device afresh.
  if (!enabled) Close();
  S().search = enabled;
}

void Haptics::Close() { S().CloseDevice(); }

}  // namespace engine
