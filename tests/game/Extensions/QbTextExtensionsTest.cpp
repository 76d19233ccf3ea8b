// Texts of strings, whole numbers and durations.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/Extensions/QbFloatExtensions.h"
#include "game/Extensions/QbIntegerExtensions.h"
#include "game/Extensions/QbStringExtensions.h"

namespace {

using game::QbFloatExtensions;
using game::QbIntegerExtensions;
using game::QbStringExtensions;

// Runs fixed inputs through stateless text helpers and compares the complete result, so each
// space, sign and separator counts. Each test walks a table of input and expected text, and the
// tables hold the edge cases: empty text, letters outside ASCII, negative numbers, the smallest
// long long and NaN.
TEST(QbStringExtensions, SentenceCamelCaseAndEnumTexts) {
  struct Case {
    const char* in;
    const char* spaced;
    const char* camel;
    const char* enumText;
    const char* capitalized;
  };
  const Case cases[] = {
      {"MaxHealthValue", "Max Health Value", "maxHealthValue", "Max health value", "MaxHealthValue"},
      {"", "", "", "", ""},
      {"speed", "speed", "speed", "Speed", "Speed"},
      {"aBCd", "a BCd", "aBCd", "A bcd", "ABCd"},
      {" max  health ", " max  health ", "maxHealth", " max  health ", " max  health "},  // empty words skipped
      {"caféBar", "caféBar", "caféBar", "Cafébar", "CaféBar"},  // letters outside ASCII keep their case
      {"élanVital", "élan Vital", "élanVital", "élan vital", "élanVital"},
  };
  // A space goes in only where a capital follows a lower-case ASCII letter, so "aBCd" splits once,
  // into "a BCd". The enum text is that spaced form in lower case with its first character raised,
  // hence "A bcd"; a leading blank leaves nothing to raise.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(QbStringExtensions::AddSpacesToSentence(c.in), c.spaced);
    EXPECT_EQ(QbStringExtensions::ToCamelCase(c.in), c.camel);
    EXPECT_EQ(QbStringExtensions::EnumToString(c.in), c.enumText);
    EXPECT_EQ(QbStringExtensions::ToCapitalize(c.in), c.capitalized);
  }
  // The last two hex digits are alpha: 0x80 is 128, so the expected value is 128 / 255 and not
  // exactly one half.
  EXPECT_EQ(QbStringExtensions::ToColor("#FF000080"), engine::Color(1, 0, 0, 128 / 255.0f));
  EXPECT_EQ(QbStringExtensions::ToColor("red?"), engine::Color::Clear());
}

TEST(QbIntegerExtensions, OrdinalSuffixesAndThousands) {
  // The last two digits decide before the last one does: 111 ends in 11 and takes "th", while 101
  // ends in 01 and takes "st". Negative numbers take the suffix of their magnitude.
  const std::pair<int, const char*> ordinals[] = {
      {1, "1st"},     {2, "2nd"},     {3, "3rd"},   {4, "4th"},   {11, "11th"},
      {12, "12th"},   {13, "13th"},   {21, "21st"}, {22, "22nd"}, {101, "101st"},
      {111, "111th"}, {112, "112th"}, {0, "0th"},   {-1, "-1st"}, {-11, "-11th"},
  };
  for (const auto& [n, text] : ordinals) EXPECT_EQ(QbIntegerExtensions::ToStringWithSuffix(n), text) << n;
  // The smallest long long has no positive counterpart, so a version that negates the number
  // before grouping its digits would overflow on this row.
  const std::pair<long long, const char*> displays[] = {
      {1234567, "1,234,567"}, {0, "0"},          {999, "999"},
      {1000, "1,000"},        {-1234, "-1,234"}, {std::numeric_limits<long long>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const auto& [n, text] : displays) EXPECT_EQ(QbIntegerExtensions::ToDisplay(n), text) << n;
}

TEST(QbFloatExtensions, TimeTextTruncatesAndShowsBothPartsNegative) {
  // Minutes never roll over into hours: 6000 / 60 gives "100:00". Both parts are cut toward zero
  // and carry their own sign, so -125 is -2 minutes and -5 seconds, while -0.5 leaves no sign at
  // all.
  const std::pair<float, const char*> cases[] = {
      {125.9f, "02:05"}, {3600, "60:00"},  {0, "00:00"},
      {59.99f, "00:59"}, {6000, "100:00"}, {-125, "-02:-05"},
      {-5, "00:-05"},    {-0.5f, "00:00"}, {std::numeric_limits<float>::quiet_NaN(), "00:00"},
  };
  for (const auto& [s, text] : cases) EXPECT_EQ(QbFloatExtensions::ToStringTime(s), text) << s;
}

}  // namespace
