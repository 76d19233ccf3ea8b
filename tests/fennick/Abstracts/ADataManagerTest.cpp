/*
 * Checks that ADataManager's static typed accessors and the raw key-value store of a test world
 * agree. Where the stored form matters, a test writes through one side and reads through the
 * other, using the bare name for ADataManager and the name with a trailing 1 for the store.
 * Failure cases also look at the world's log, which is cleared before the calls whose messages are
 * counted.
 */
#include "fennick/Abstracts/ADataManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/TestKit.h"

namespace {

using fennick::ADataManager;

struct ADataManagerTest : ::testing::Test {
  testkit::TestWorld t;
  // Must stay declared after t: members are initialised in declaration order, and this reference
  // binds into t.
  engine::KeyValueStore& raw = t.store;
};

TEST_F(ADataManagerTest, EveryKeyIsStoredWithTheVersionSuffix) {
  ADataManager::SetInt("MONEY", 5);
  EXPECT_EQ(raw.GetInt("MONEY1", -1), 5);
  EXPECT_FALSE(raw.HasKey("MONEY"));
  EXPECT_TRUE(ADataManager::HasKey("MONEY"));
  // A caller that passes the stored name gets the suffix once more: MONEY11.
  EXPECT_FALSE(ADataManager::HasKey("MONEY1"));
  EXPECT_EQ(ADataManager::GetInt("MONEY1", -1), -1);
  EXPECT_EQ(ADataManager::GetKey("LANGUAGE"), "LANGUAGE1");

  // Deletion adds the suffix too, so the bare name removes MONEY1.
  ADataManager::DeleteKey("MONEY");
  EXPECT_FALSE(raw.HasKey("MONEY1"));
}

TEST_F(ADataManagerTest, BoolIsTrueExactlyWhenTheStoredIntegerIsOne) {
  struct Case {
    std::optional<int> stored;
    bool defaultValue;
    bool expected;
  };
  // The default counts only when nothing is stored. A stored 2 or -1 reads as false even with
  // default true, unlike the usual C++ conversion of a nonzero integer.
  const Case cases[] = {
      {std::nullopt, true, true}, {std::nullopt, false, false}, {1, false, true},
      {0, true, false},           {2, true, false},             {-1, true, false},
  };
  for (const Case& c : cases) {
    // Clears the value left by the row before, so that a row with nothing stored really tests an
    // absent key.
    raw.DeleteKey("FLAG1");
    if (c.stored) raw.SetInt("FLAG1", *c.stored);
    EXPECT_EQ(ADataManager::GetBool("FLAG", c.defaultValue), c.expected)
        << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing") << ", default " << c.defaultValue;
  }
  ADataManager::SetBool("FLAG", true);
  EXPECT_EQ(raw.GetInt("FLAG1", -1), 1);
  ADataManager::SetBool("FLAG", false);
  EXPECT_EQ(raw.GetInt("FLAG1", -1), 0);
}

TEST_F(ADataManagerTest, JsonValuesUseTheirDefaultTextWhenAbsent) {
  // The second argument is JSON text that gets parsed, not a ready value. The extra parentheses
  // keep the comma between the template arguments from splitting the macro's arguments.
  EXPECT_TRUE((ADataManager::GetObject<std::map<std::string, double>>("REVENUE", "{}").empty()));
  EXPECT_TRUE(ADataManager::GetArray<int>("LIST").empty());
  EXPECT_EQ((ADataManager::GetObject<std::map<std::string, double>>("REVENUE", R"({"a":2.5})")),
            (std::map<std::string, double>{{"a", 2.5}}));
  EXPECT_TRUE((ADataManager::GetDictionary<std::string, int>("DICT").empty()));
  // An absent key is a normal case and logs nothing, unlike unreadable text.
  EXPECT_TRUE(t.logs.Entries().empty());
}

TEST_F(ADataManagerTest, ObjectsArraysAndDictionariesRoundTripInTheirStoredForms) {
  ADataManager::SetObject("REVENUE", std::map<std::string, double>{{"banner", 0.5}, {"inter", 1.25}});
  // Compared as parsed JSON, so spacing and member order in the stored text do not matter.
  EXPECT_EQ(nlohmann::json::parse(raw.GetString("REVENUE1")), nlohmann::json({{"banner", 0.5}, {"inter", 1.25}}));
  EXPECT_EQ((ADataManager::GetObject<std::map<std::string, double>>("REVENUE")),
            (std::map<std::string, double>{{"banner", 0.5}, {"inter", 1.25}}));

  ADataManager::SetArray("LIST", std::vector<int>{3, 1, 2});
  EXPECT_EQ(raw.GetString("LIST1"), "[3,1,2]");
  EXPECT_EQ(ADataManager::GetArray<int>("LIST"), (std::vector<int>{3, 1, 2}));

  // A dictionary is stored as a list of pairs, so an empty one becomes [] and not {}.
  ADataManager::SetDictionary("DICT", std::map<std::string, int>{});
  EXPECT_EQ(raw.GetString("DICT1"), "[]");

  // The map sorts its keys, so "a" is stored first although "b" is given first. Order counts when
  // JSON arrays are compared.
  ADataManager::SetDictionary("DICT", std::map<std::string, int>{{"b", 2}, {"a", 1}});
  EXPECT_EQ(nlohmann::json::parse(raw.GetString("DICT1")),
            nlohmann::json::parse(R"([{"Item1":"a","Item2":1},{"Item1":"b","Item2":2}])"));
  EXPECT_EQ((ADataManager::GetDictionary<std::string, int>("DICT")), (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
}

TEST_F(ADataManagerTest, StoredJsonThatCannotBeReadIsLoggedWithItsKeyAndDefaults) {
  // The first two texts do not parse. The last two are valid JSON, but a string and an array
  // cannot become a map with string keys.
  for (const char* stored : {"{not json", "[1, 2", "\"text\"", "[{\"Item1\":1}]"}) {
    t.logs.Clear();
    raw.SetString("REVENUE1", stored);
    EXPECT_EQ((ADataManager::GetObject<std::map<std::string, double>>("REVENUE", R"({"x":1})")),
              (std::map<std::string, double>{{"x", 1}}))
        << stored;
    EXPECT_EQ(t.logs.Count(engine::LogLevel::Error, "'REVENUE'"), 1) << stored;
  }

  // Pairs: an unreadable list gives the empty default; a bad pair is skipped, the good ones are kept.
  raw.SetString("DICT1", "{broken");
  t.logs.Clear();
  EXPECT_TRUE((ADataManager::GetDictionary<std::string, int>("DICT").empty()));
  EXPECT_GE(t.logs.Count(engine::LogLevel::Error, "'DICT'"), 1);
  raw.SetString("DICT1", R"([{"Item1":"a","Item2":1},{"Item1":"b","Item2":"two"}])");
  t.logs.Clear();
  EXPECT_EQ((ADataManager::GetDictionary<std::string, int>("DICT")), (std::map<std::string, int>{{"a", 1}}));
  EXPECT_EQ(t.logs.Count(engine::LogLevel::Error, "'DICT'"), 1);
}

TEST_F(ADataManagerTest, StoredNumbersOutsideTheirTypesRangeAreLoggedWithTheKeyAndDefault) {
  // Each text holds a number an int cannot take; 3000000000, for example, is above 2147483647. One
  // such number rejects the whole list, so [1, 3000000000] gives the default [4] and not [1].
  for (const char* stored : {"[1e300]", "[1, 3000000000]", "[-1e19]"}) {
    t.logs.Clear();
    raw.SetString("LIST1", stored);
    EXPECT_EQ(ADataManager::GetArray<int>("LIST", "[4]"), (std::vector<int>{4})) << stored;
    EXPECT_EQ(t.logs.Count(engine::LogLevel::Error, "'LIST' holds a number outside the range"), 1) << stored;
  }
  raw.SetString("COUNTS1", R"({"a": 1, "b": 1e300})");
  EXPECT_TRUE((ADataManager::GetObject<std::map<std::string, int>>("COUNTS").empty()));
  // Found by the stored JSON fuzz target: a pair that lacks its value still has its key converted.
  raw.SetString("NAMES1", "[[1e300]]");
  t.logs.Clear();
  // A map whose keys are not strings is read from an array of [key, value] arrays. Here the key
  // 1e300 does not fit an int, and that is the error reported.
  EXPECT_TRUE((ADataManager::GetObject<std::map<int, std::string>>("NAMES", "[]").empty()));
  EXPECT_EQ(t.logs.Count(engine::LogLevel::Error, "'NAMES' holds a number outside the range"), 1);
  raw.SetString("DICT1", R"([{"Item1":"a","Item2":1},{"Item1":"b","Item2":1e300}])");
  t.logs.Clear();
  // In a dictionary an out-of-range number costs only its own pair, so "a" survives.
  EXPECT_EQ((ADataManager::GetDictionary<std::string, int>("DICT")), (std::map<std::string, int>{{"a", 1}}));
  EXPECT_EQ(t.logs.Count(engine::LogLevel::Error, "'DICT'"), 1);
  // Doubles take any number.
  raw.SetString("REVENUE1", R"({"banner": 1e300})");
  EXPECT_EQ((ADataManager::GetObject<std::map<std::string, double>>("REVENUE")),
            (std::map<std::string, double>{{"banner", 1e300}}));
}

TEST_F(ADataManagerTest, DeleteAllOnlyWhenForcedAndThenEveryEntry) {
  ADataManager::SetInt("MONEY", 5);
  raw.SetString("foreign", "kept by another part");

  // Neither an explicit false nor the omitted argument may delete anything.
  ADataManager::DeleteAll(false);
  ADataManager::DeleteAll();
  EXPECT_TRUE(ADataManager::HasKey("MONEY"));
  EXPECT_TRUE(raw.HasKey("foreign"));

  // Forcing empties the whole store, including "foreign", which was written without the suffix.
  ADataManager::DeleteAll(true);
  EXPECT_FALSE(ADataManager::HasKey("MONEY"));
  EXPECT_FALSE(raw.HasKey("foreign"));
  EXPECT_TRUE(raw.Keys().empty());
}

TEST_F(ADataManagerTest, LongValuesKeepAllSixtyFourBits) {
  // Widening INT_MAX before the addition avoids int overflow. The sum, 2147495992, would not
  // survive being stored as a 32-bit int.
  const int64_t later = int64_t{INT_MAX} + 12345;  // a time past 2038
  ADataManager::SetLong("TIME", later);
  EXPECT_EQ(ADataManager::GetLong("TIME"), later);
  EXPECT_EQ(ADataManager::GetLong("ABSENT", -7), -7);
}

}  // namespace
