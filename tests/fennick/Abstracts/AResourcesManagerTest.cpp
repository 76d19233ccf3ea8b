/*
 * Checks AResourcesManager's loaders against files written into a test world. SetUp writes the
 * files, boots the root object and clears the log; the tests then compare the loaded values and
 * the logged lines, which depend on activeLogs in the root's qbConfig.
 */
#include "fennick/Abstracts/AResourcesManager.h"

#include <gtest/gtest.h>

#include "fennick/QBConfig.h"
#include "support/ServiceRoot.h"

namespace {

using fennick::AResourcesManager;
using engine::TextAsset;

// The initial values are also what the tests expect for a missing or broken file. The from_json
// below must stay in this namespace, because nlohmann finds it by argument-dependent lookup.
struct Settings {
  float speed = 1;
  std::string name = "none";
};
// Missing keys keep their defaults.
void from_json(const nlohmann::json& j, Settings& s) {
  s.speed = j.value("speed", s.speed);
  s.name = j.value("name", s.name);
}

constexpr const char* kTag = "[Fennick - Ressource Loader] ";

// A developer build whose settings switch the resource-loading log on (activeLogs 3).
struct AResourcesManagerTest : ::testing::Test {
  testkit::TestWorld t;
  fennick::QBManager* root = nullptr;

  void SetUp() override {
    t.flags.Set(true, 0);
    testkit::WriteServiceRoot(t.resources);
    // Two files that differ only in extension, so both claim the name "a".
    t.resources.Write("Dup/a.json", "first");
    t.resources.Write("Dup/a.txt", "second");
    // Seq2 is left out to make a gap in the series.
    t.resources.Write("Seq0.txt", "0");
    t.resources.Write("Seq1.txt", "1");
    t.resources.Write("Seq3.txt", "3");
    t.resources.Write("Data/settings.json", R"({"speed": 2.5})");
    t.resources.Write("Data/bad.json", "{oops");
    root = testkit::BootRoot();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->qbConfig->activeLogs, 3);
    // Drops messages from booting, so the tests count only their own.
    t.logs.Clear();
  }
};

TEST_F(AResourcesManagerTest, DictionaryKeepsOneEntryPerNameAndLogsTheCount) {
  std::map<std::string, TextAsset*> table = AResourcesManager::LoadDictionary<TextAsset>("Dup");
  ASSERT_EQ(table.size(), 1u);
  EXPECT_TRUE(table.count("a"));
  // The count is of table entries, not files: two files under one name log 1.
  EXPECT_EQ(t.logs.Count(engine::LogLevel::Info, std::string(kTag) + "[Dup] : 1 TextAsset load !"), 1);

  EXPECT_TRUE(AResourcesManager::LoadDictionary<TextAsset>("Missing").empty());
  EXPECT_EQ(t.logs.Count(std::string(kTag) + "[Missing] : 0 TextAsset load !"), 1);
}

TEST_F(AResourcesManagerTest, IteratorStopsAtTheFirstGap) {
  // Indices start at 0 and are appended to the path. Seq0 and Seq1 load, Seq2 is absent, and Seq3
  // is never reached.
  std::vector<TextAsset*> series = AResourcesManager::LoadIterator<TextAsset>("Seq");
  ASSERT_EQ(series.size(), 2u);
  EXPECT_EQ(series[0]->text, "0");
  EXPECT_EQ(series[1]->text, "1");
  EXPECT_EQ(t.logs.Count(std::string(kTag) + "[Seq] : 2 TextAsset load !"), 1);

  // The second argument is the first index: 3 finds Seq3 alone, while 2 starts on the gap and
  // gives nothing.
  EXPECT_EQ(AResourcesManager::LoadIterator<TextAsset>("Seq", 3).size(), 1u);
  EXPECT_TRUE(AResourcesManager::LoadIterator<TextAsset>("Seq", 2).empty());
  EXPECT_EQ(t.logs.Count(std::string(kTag) + "[Seq] : 0 TextAsset load !"), 1);
}

TEST_F(AResourcesManagerTest, JsonIsReadByFieldNameAndMissingFilesGiveTheDefault) {
  Settings s = AResourcesManager::LoadJson<Settings>("Data/settings");
  EXPECT_FLOAT_EQ(s.speed, 2.5f);
  EXPECT_EQ(s.name, "none");  // absent member keeps its default

  Settings missing = AResourcesManager::LoadJson<Settings>("Data/none");
  EXPECT_FLOAT_EQ(missing.speed, 1.0f);
  EXPECT_EQ(t.logs.Count(std::string(kTag) + "[JSON]: Data/none not found !"), 1);

  // Bad text from a shipped file is an error in every build, answered with the default.
  t.logs.Clear();
  EXPECT_EQ(AResourcesManager::LoadJson<Settings>("Data/bad").name, "none");
  EXPECT_EQ(t.logs.Count(engine::LogLevel::Error, "Data/bad"), 1);
}

TEST_F(AResourcesManagerTest, LoaderLogFollowsOnlyTheLowestBitOfActiveLogs) {
  // Even values have the lowest bit clear; 6 is binary 110. Both calls below would log with
  // activeLogs 3.
  for (int activeLogs : {0, 2, 4, 6}) {
    root->qbConfig->activeLogs = activeLogs;
    t.logs.Clear();
    EXPECT_FLOAT_EQ(AResourcesManager::LoadJson<Settings>("Data/none").speed, 1.0f);
    AResourcesManager::LoadIterator<TextAsset>("Seq");
    EXPECT_TRUE(t.logs.Entries().empty()) << "activeLogs " << activeLogs;
  }
  root->qbConfig->activeLogs = 1;
  AResourcesManager::DebugLog("hello");
  EXPECT_EQ(t.logs.Count(std::string(kTag) + "hello"), 1);
}

}  // namespace
