/*
 * Default-constructs the settings and checks their values, then that a warning logged through them
 * arrives at Warning level with both tags directly before the text.
 */
#include "fennick/QBConfig.h"

#include <gtest/gtest.h>

#include "engine/LogCapture.h"

namespace {

TEST(QBConfig, FreshAssetPacesInterstitialsAndLogsTaggedWarnings) {
  fennick::QBConfig fresh;
  EXPECT_FLOAT_EQ(fresh.InterstitialInterval, 20);
  EXPECT_FLOAT_EQ(fresh.firstInterstitialDelay, 300);
  EXPECT_FALSE(fresh.useCustomFirstInterDelay);
  EXPECT_TRUE(fresh.ABDebugLog);
  EXPECT_TRUE(fresh.MmpTenjin);
  EXPECT_EQ(fresh.activeLogs, 0);
  EXPECT_EQ(fennick::QBConfig::VERSION, "2.17.0");

  // Capturing starts before the call, so the warning is its single entry.
  engine::LogCapture logs;
  fresh.LogWarning("no ad unit");
  ASSERT_EQ(logs.Entries().size(), 1u);
  EXPECT_EQ(logs.Entries()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(logs.Entries()[0].message, "[Fennick][CONFIG]no ad unit");
}

}  // namespace
