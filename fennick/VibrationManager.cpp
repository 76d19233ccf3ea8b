/*
 * Turns haptic requests into engine calls, with a cooldown per key. The preset methods go through
 * Preset, which builds the key from the preset's name, while CustomVibration hands over its own;
 * both paths end in Request. Request checks the switches, then the cooldown, then plays, and it
 * alone reads and writes _vibrations.
 */
#include "fennick/VibrationManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "fennick/QBConfig.h"
#include "fennick/QBDataManager.h"
#include "fennick/QBManager.h"

namespace fennick {

static const bool registered = engine::RegisterComponent<VibrationManager>("VibrationManager", -15);

using engine::HapticPreset;

void VibrationManager::Awake() {
  if (QBManager* root = qbManager()) root->Register(this);
}

void VibrationManager::Selection(float delta, const std::string& key) { Preset(HapticPreset::Selection, delta, key); }
void VibrationManager::Success(float delta, const std::string& key) { Preset(HapticPreset::Success, delta, key); }
void VibrationManager::Warning(float delta, const std::string& key) { Preset(HapticPreset::Warning, delta, key); }
void VibrationManager::Failure(float delta, const std::string& key) { Preset(HapticPreset::Failure, delta, key); }
void VibrationManager::LightImpact(float delta, const std::string& key) {
  Preset(HapticPreset::LightImpact, delta, key);
}
void VibrationManager::MediumImpact(float delta, const std::string& key) {
  Preset(HapticPreset::MediumImpact, delta, key);
}
void VibrationManager::HeavyImpact(float delta, const std::string& key) {
  Preset(HapticPreset::HeavyImpact, delta, key);
}
void VibrationManager::RigidImpact(float delta, const std::string& key) {
  Preset(HapticPreset::RigidImpact, delta, key);
}
void VibrationManager::SoftImpact(float delta, const std::string& key) { Preset(HapticPreset::SoftImpact, delta, key); }

// Kind None is what sends Request to the constant branch; calls that leave key at its default
// share one cooldown.
void VibrationManager::CustomVibration(float amplitude, float frequency, float duration, float delta,
                                       const std::string& key) {
  Request(HapticPreset::None, delta, key, amplitude, frequency, duration);
}

// The preset's name is part of the cooldown key, so the strengths don't block one another: an
// impact of 0.7 followed at once by one of 0.5 can play both, heavy and then medium.
void VibrationManager::SmartImpact(float impact, float delta, const std::string& key) {
  if (impact > 0.66f)
    HeavyImpact(delta, key);
  else if (impact > 0.33f)
    MediumImpact(delta, key);
  else
    LightImpact(delta, key);
}

void VibrationManager::Preset(HapticPreset preset, float delta, const std::string& key) {
  Request(preset, delta, std::string(engine::HapticPresetName(preset)) + "-" + key);
}

// A missing root or settings asset means no, but a missing data manager only falls back to the
// default switch value.
bool VibrationManager::Enabled() const {
  QBManager* root = qbManager();
  if (!root || !root->qbConfig || !root->qbConfig->Vibration) return false;
  QBDataManager* data = root->dataManager();
  return data ? data->GetVibration() : QBDataManager::DEFAULT_VIBRATION;
}

void VibrationManager::Request(HapticPreset kind, float delta, const std::string& cooldownKey, float amplitude,
                               float frequency, float duration) {
  if (!Enabled()) return;
  double now = engine::Time::time();
  auto it = _vibrations.find(cooldownKey);
  // The gap was fixed by the last accepted request, not by this one's delta, and a dropped request
  // doesn't extend it. With delta 0.03, a request at 10.00 stores 10.03: one at 10.02 is dropped,
  // one at 10.05 plays and stores 10.08.
  if (it != _vibrations.end() && now < it->second) return;
  _vibrations[cooldownKey] = now + delta;
  if (kind == HapticPreset::None)
    engine::Haptics::PlayConstant(amplitude, frequency, duration);
  else
    engine::Haptics::PlayPreset(kind);
}

}  // namespace fennick
