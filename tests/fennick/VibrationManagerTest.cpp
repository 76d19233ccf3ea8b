/*
 * Calls VibrationManager inside a small service root and checks what reaches Haptics, so no device
 * is needed: a request is recorded even though nothing plays it. Each test builds a HapticsRoot,
 * makes its calls and compares the recorded requests by number, preset or parameters. The request
 * list is static and outlives a root, so the root empties it both when it is built and when it
 * goes. Time between calls passes through app.Step, and calls made without it fall at the same
 * moment.
 */
#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Haptics.h"
#include "fennick/VibrationManager.h"
#include "tests/fennick/ServiceRootFixture.h"

namespace fennick {
namespace {

using engine::HapticPreset;
using engine::Haptics;

struct HapticsRoot : testing::ServiceRoot {
  // Added by a member initializer, so the manager is already in the root when the constructor body
  // reaches Start.
  VibrationManager* haptics = Add<VibrationManager>();
  HapticsRoot() {
    Haptics::SetDeviceSearch(false);
    Haptics::ClearRequests();
    config.Vibration = true;
    Start();
  }
  ~HapticsRoot() { Haptics::ClearRequests(); }

  // Keeps the order of the requests; a constant vibration appears here as HapticPreset::None.
  std::vector<HapticPreset> Played() const {
    std::vector<HapticPreset> out;
    for (const engine::HapticRequest& r : Haptics::Requests()) out.push_back(r.preset);
    return out;
  }
};

using Call = std::function<void(VibrationManager&)>;

TEST(VibrationManager, CooldownsByPresetNameAndKeyOrByKeyAlone) {
  const Call light = [](VibrationManager& v) { v.LightImpact(); };
  const Call heavy = [](VibrationManager& v) { v.HeavyImpact(); };
  struct Case {
    const char* name;
    Call first;
    float gap;  // seconds of scaled time between the calls
    Call second;
    size_t played;
  };
  // The gap given to the first call decides: after LightImpact(1.0f) a plain LightImpact at 0.5 s
  // is still dropped, although 0.05 s is enough after a default one. Constant vibrations without a
  // key share one cooldown, whatever their amplitude or duration.
  const Case cases[] = {
      {"same preset inside its gap", light, 0.01f, light, 1},
      {"same preset after its gap", light, 0.05f, light, 2},
      {"two presets at once", light, 0, heavy, 2},
      {"one preset, two keys", [](VibrationManager& v) { v.LightImpact(0.03f, "a"); }, 0,
       [](VibrationManager& v) { v.LightImpact(0.03f, "b"); }, 2},
      {"the first call's gap rules", [](VibrationManager& v) { v.LightImpact(1.0f); }, 0.5f, light, 1},
      {"constant, two keys", [](VibrationManager& v) { v.CustomVibration(1, 1, 0.2f); }, 0,
       [](VibrationManager& v) { v.CustomVibration(1, 1, 0.2f, 0.03f, "x"); }, 2},
      {"constant, same key inside its gap", [](VibrationManager& v) { v.CustomVibration(1, 1, 0.2f); }, 0.01f,
       [](VibrationManager& v) { v.CustomVibration(0.5f, 0.5f, 0.1f); }, 1},
      // A constant vibration's key has no prefix, so it can share a preset's cooldown by its text.
      {"constant keyed as a preset", [](VibrationManager& v) { v.CustomVibration(1, 1, 0.2f, 0.03f, "LightImpact-"); },
       0, light, 1},
  };
  for (const Case& c : cases) {
    HapticsRoot app;
    c.first(*app.haptics);
    // A gap of 0 runs no step at all, so both calls see the same scaled time.
    if (c.gap > 0) app.Step(c.gap);
    c.second(*app.haptics);
    EXPECT_EQ(Haptics::Requests().size(), c.played) << c.name;
  }
}

TEST(VibrationManager, PlaysOnlyWhenTheAssetAndTheSavedSwitchAreOn) {
  struct Case {
    bool asset;
    std::optional<bool> saved;  // none: never stored (default on)
    size_t played;
  };
  for (const Case& c : {Case{true, std::nullopt, 1}, Case{true, true, 1}, Case{true, false, 0},
                        Case{false, true, 0}, Case{false, std::nullopt, 0}}) {
    HapticsRoot app;
    // The root has already started here, so the zero counts also show that the asset's switch is
    // honoured when it changes after Start.
    app.config.Vibration = c.asset;
    if (c.saved) app.data->SetVibration(*c.saved);
    app.haptics->Selection();
    app.haptics->CustomVibration(1, 1, 0.1f);
    // The preset and the constant vibration pass or fail together, hence 2 or 0 requests.
    EXPECT_EQ(Haptics::Requests().size(), 2 * c.played) << c.asset << " " << c.saved.value_or(true);
  }
}

// No time passes between the two calls, so a cooldown started by the dropped one would swallow the
// second and leave the list empty.
TEST(VibrationManager, DroppedBySwitchStartsNoCooldown) {
  HapticsRoot app;
  app.data->SetVibration(false);
  app.haptics->LightImpact();
  app.data->SetVibration(true);
  app.haptics->LightImpact();
  EXPECT_EQ(app.Played(), (std::vector{HapticPreset::LightImpact}));
}

TEST(VibrationManager, EachOperationPlaysItsPreset) {
  const std::pair<Call, HapticPreset> cases[] = {
      {[](VibrationManager& v) { v.Selection(); }, HapticPreset::Selection},
      {[](VibrationManager& v) { v.Success(); }, HapticPreset::Success},
      {[](VibrationManager& v) { v.Warning(); }, HapticPreset::Warning},
      {[](VibrationManager& v) { v.Failure(); }, HapticPreset::Failure},
      {[](VibrationManager& v) { v.LightImpact(); }, HapticPreset::LightImpact},
      {[](VibrationManager& v) { v.MediumImpact(); }, HapticPreset::MediumImpact},
      {[](VibrationManager& v) { v.HeavyImpact(); }, HapticPreset::HeavyImpact},
      {[](VibrationManager& v) { v.RigidImpact(); }, HapticPreset::RigidImpact},
      {[](VibrationManager& v) { v.SoftImpact(); }, HapticPreset::SoftImpact},
  };
  // One root serves all nine calls without a step; they are all recorded because each preset has
  // its own cooldown.
  HapticsRoot app;
  std::vector<HapticPreset> expected;
  for (const auto& [call, preset] : cases) {
    call(*app.haptics);
    expected.push_back(preset);
  }
  EXPECT_EQ(app.Played(), expected);
}

TEST(VibrationManager, SmartImpactThresholdsAreStrict) {
  struct Case {
    float impact;
    HapticPreset preset;
  };
  // A value equal to a threshold falls to the weaker preset: 0.66 is medium while 0.67 is heavy,
  // and 0.33 is light while 0.34 is medium.
  for (const Case& c : {Case{0.7f, HapticPreset::HeavyImpact}, Case{0.67f, HapticPreset::HeavyImpact},
                        Case{0.66f, HapticPreset::MediumImpact}, Case{0.5f, HapticPreset::MediumImpact},
                        Case{0.34f, HapticPreset::MediumImpact}, Case{0.33f, HapticPreset::LightImpact},
                        Case{0.1f, HapticPreset::LightImpact}}) {
    HapticsRoot app;
    app.haptics->SmartImpact(c.impact);
    EXPECT_EQ(app.Played(), (std::vector{c.preset})) << c.impact;
  }
}

TEST(VibrationManager, ConstantVibrationCarriesItsParameters) {
  HapticsRoot app;
  app.haptics->CustomVibration(0.4f, 0.8f, 0.25f);
  // Stops the test on any other count, since the next line indexes the list.
  ASSERT_EQ(Haptics::Requests().size(), 1u);
  const engine::HapticRequest& r = Haptics::Requests()[0];
  EXPECT_EQ(r.preset, HapticPreset::None);
  EXPECT_FLOAT_EQ(r.amplitude, 0.4f);
  EXPECT_FLOAT_EQ(r.frequency, 0.8f);
  EXPECT_FLOAT_EQ(r.duration, 0.25f);
  EXPECT_FALSE(r.played);  // no device in tests
}

}  // namespace
}  // namespace fennick
