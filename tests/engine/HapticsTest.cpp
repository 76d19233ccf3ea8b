/*
 * Checks how haptic requests are recorded, with their values clamped, when device search is off
 * and nothing can be played.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/Haptics.h"
#include "engine/LogCapture.h"

namespace {

using engine::HapticPreset;
using engine::Haptics;

TEST(Haptics, WithoutDeviceRequestsAreRecordedClampedAndNotPlayed) {
  Haptics::SetDeviceSearch(false);
  Haptics::ClearRequests();
  engine::LogCapture log;
  Haptics::PlayPreset(HapticPreset::HeavyImpact);
  // Amplitude 2 is cut to 1, while the NaN frequency and the negative duration both become 0.
  Haptics::PlayConstant(2.0f, NAN, -1.0f);
  // A value outside the presets logs an error and records nothing, which leaves two requests.
  Haptics::PlayPreset(static_cast<HapticPreset>(9));
  ASSERT_EQ(Haptics::Requests().size(), 2u);
  EXPECT_EQ(Haptics::Requests()[0].preset, HapticPreset::HeavyImpact);
  EXPECT_GT(Haptics::Requests()[0].duration, 0.0f);
  const engine::HapticRequest& c = Haptics::Requests()[1];
  EXPECT_EQ(c.preset, HapticPreset::None);
  EXPECT_EQ(c.amplitude, 1.0f);
  EXPECT_EQ(c.frequency, 0.0f);
  EXPECT_EQ(c.duration, 0.0f);
  EXPECT_FALSE(c.played);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "preset 9 does not exist"), 1);
  EXPECT_STREQ(engine::HapticPresetName(HapticPreset::SoftImpact), "SoftImpact");
  Haptics::ClearRequests();
}

}  // namespace
