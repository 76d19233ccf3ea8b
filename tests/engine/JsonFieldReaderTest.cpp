#include "engine/JsonFieldReader.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/LogCapture.h"

namespace engine {
namespace {

// An int or unsigned field given numbers at and beyond its range: in range they are read (fractions cut
// toward zero), beyond it they are logged with the field's name and the field keeps its default.
TEST(JsonFieldReader, NumbersOutsideAnIntegerFieldsRangeAreLoggedAndKeepTheDefault) {
  struct Case {
    const char* json;
    bool isUnsigned;
    long long expected;  // the default, 7, when the number is refused
    const char* logged;  // "" when nothing is logged
  };
  const Case cases[] = {
      {"2147483647", false, INT_MAX, ""},
      {"-2147483648", false, INT_MIN, ""},
      {"2147483647.9", false, INT_MAX, ""},
      {"-2.7", false, -2, ""},
      {"true", false, 1, ""},
      {"1e300", false, 7, "field 'cost' = 1e+300 is outside the int range"},
      {"-1e300", false, 7, "field 'cost' = -1e+300 is outside the int range"},
      {"2147483648", false, 7, "field 'cost' = 2147483648 is outside the int range"},
      {"-2147483649", false, 7, "outside the int range"},
      {"18446744073709551615", false, 7, "outside the int range"},
      {"4294967295", true, 4294967295LL, ""},
      {"4294967296", true, 7, "field 'cost' = 4294967296 is outside the unsigned range"},
      {"18446744073709551615", true, 7, "outside the unsigned range"},
      {"-1", true, 7, "field 'cost' should be a non-negative integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LogCapture log;
    const nlohmann::json fields = nlohmann::json::parse(std::string(R"({"cost": )") + c.json + "}");
    JsonFieldReader reader(fields, "Template 'Shop'", nullptr);
    long long read;
    if (c.isUnsigned) {
      unsigned v = 7;
      reader.Field("cost", v);
      read = v;
    } else {
      int v = 7;
      reader.Field("cost", v);
      read = v;
    }
    EXPECT_EQ(read, c.expected);
    if (*c.logged) {
      ASSERT_EQ(log.Count(LogLevel::Error, ""), 1);
      EXPECT_EQ(log.Count(LogLevel::Error, c.logged), 1) << log.Entries().back().message;
      EXPECT_EQ(log.Count(LogLevel::Error, "Template 'Shop'"), 1);
    } else {
      EXPECT_TRUE(log.Entries().empty());
    }
  }
}

}  // namespace
}  // namespace engine
