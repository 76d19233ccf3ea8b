// Vector comparisons and random points, array helpers and the JSON array wrapper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/LogCapture.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "game/Extensions/JsonUtilityArray.h"
#include "game/Extensions/QbArrayExtensions.h"
#include "game/Extensions/QbVectorExtensions.h"

namespace {

using engine::LogLevel;
using engine::Vector2;
using engine::Vector3;
using game::JsonUtilityArray;
using game::QbArrayExtensions;
using game::QbVectorExtensions;

// Checks vector, array and JSON helpers by exact results where the outcome is fixed, and by bounds
// or counts where it is random. The random helpers draw from one global generator, so a test seeds
// it with InitState and repeats the seed to get the same draws again. Where bad input is expected,
// a log capture is read next to the returned fallback, since the helpers report through the log.
TEST(QbVectorExtensions, ComparisonsOfLengthAndDistance) {
  struct Case {
    float magnitude;
    int expected;
  };
  // The sign tells how the given number stands to the vector's length: 4 against a length of 5
  // gives -1, 6 gives 1. All four calls reduce to the same 3-4-5 triangle, for instance (4, 5) -
  // (1, 1) = (3, 4).
  for (const Case c : {Case{5, 0}, Case{4, -1}, Case{6, 1}}) {
    EXPECT_EQ(QbVectorExtensions::CompareMagnitude(Vector2(3, 4), c.magnitude), c.expected) << c.magnitude;
    EXPECT_EQ(QbVectorExtensions::CompareMagnitude(Vector3(0, 3, 4), c.magnitude), c.expected) << c.magnitude;
    EXPECT_EQ(QbVectorExtensions::CompareDistance(Vector2(4, 5), Vector2(1, 1), c.magnitude), c.expected);
    EXPECT_EQ(QbVectorExtensions::CompareDistance(Vector3(1, 4, 5), Vector3(1, 1, 1), c.magnitude), c.expected);
  }
  EXPECT_EQ(QbVectorExtensions::NoY({1, 2, 3}), Vector3(1, 0, 3));
  EXPECT_EQ(QbVectorExtensions::Forward({1, 2, 3}), Vector3(0, 0, 3));
}

TEST(QbVectorExtensions, RandomPointsLieBetweenTheRadiiAndRepeatWithTheSeed) {
  engine::Random::InitState(7);
  std::vector<Vector2> first;
  for (int i = 0; i < 2000; ++i) {
    const Vector2 p = QbVectorExtensions::GetPointBetweenCircle(2, 3);
    first.push_back(p);
    // The small margin on both radii absorbs float rounding in the point's coordinates and in its
    // length.
    EXPECT_GE(glm::length(p), 2 - 1e-4f);
    EXPECT_LE(glm::length(p), 3 + 1e-4f);
    const Vector3 q = QbVectorExtensions::GetPointBetweenSphere(2, 3);
    EXPECT_GE(glm::length(q), 2 - 1e-4f);
    EXPECT_LE(glm::length(q), 3 + 1e-4f);
  }
  // Both radii 0: the point is the origin, never NaN.
  const Vector2 zero = QbVectorExtensions::GetPointBetweenCircle(0, 0);
  EXPECT_EQ(zero, Vector2(0));
  engine::Random::InitState(7);
  // Only the first draw after seeding can be compared this way: the loop alternates circle and
  // sphere calls, and both advance the same generator.
  EXPECT_EQ(QbVectorExtensions::GetPointBetweenCircle(2, 3), first[0]);
}

TEST(QbArrayExtensions, RemoveAtKeepsOrderAndAnswersAWholeCopyOutsideTheArray) {
  const std::vector<int> values{10, 20, 30};
  engine::LogCapture logs;
  struct Case {
    int index;
    std::vector<int> expected;
    bool logged;
  };
  const Case cases[] = {{0, {20, 30}, false}, {2, {10, 20}, false}, {3, {10, 20, 30}, true}, {-1, {10, 20, 30}, true}};
  for (const Case& c : cases) {
    // The capture accumulates, so without clearing it an earlier row's error would count towards
    // the next one.
    logs.Clear();
    EXPECT_EQ(QbArrayExtensions::RemoveAt(values, c.index), c.expected) << c.index;
    EXPECT_EQ(logs.Count(LogLevel::Error, "outside the array of 3"), c.logged ? 1 : 0) << c.index;
  }
  // An empty array has no valid index, so even 0 falls outside and the copy that comes back is
  // empty.
  EXPECT_TRUE(QbArrayExtensions::RemoveAt(std::vector<int>{}, 0).empty());
}

// Every order of three comes out about as often, from the seeded generator.
TEST(QbArrayExtensions, ShufflesAreUniformAndSeeded) {
  engine::Random::InitState(42);
  std::map<std::vector<int>, int> seen;
  const std::vector<int> values{1, 2, 3};
  for (int i = 0; i < 6000; ++i) ++seen[QbArrayExtensions::Random(values)];
  // An order that never came up has no entry in the map, so the loop below could not miss it; the
  // size check does, with 3! = 6.
  ASSERT_EQ(seen.size(), 6u);
  // 6000 shuffles over 6 orders average 1000 each with a standard deviation of about 29, so 150
  // leaves roughly five deviations of room.
  for (const auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 150);
  EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));  // the source stays

  std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
  engine::Random::InitState(3);
  QbArrayExtensions::RandomSelf(a);
  engine::Random::InitState(3);
  QbArrayExtensions::RandomSelf(b);
  EXPECT_EQ(a, b);
  // Two equal results could both have lost or doubled a value; sorting shows that the shuffle only
  // moved them.
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(QbArrayExtensions, RemoveDisableKeepsEnabledComponentsInOrder) {
  engine::World world;
  auto* a = world.CreateGameObject("a")->AddComponent<engine::Behaviour>();
  auto* b = world.CreateGameObject("b")->AddComponent<engine::Behaviour>();
  auto* c = world.CreateGameObject("c")->AddComponent<engine::Behaviour>();
  b->SetEnabled(false);
  // The null entry is dropped just like the disabled b, so callers may pass lists with gaps.
  EXPECT_EQ(QbArrayExtensions::RemoveDisable(std::vector<engine::Behaviour*>{a, b, c, nullptr}),
            (std::vector<engine::Behaviour*>{a, c}));
}

struct Reward {
  std::string item;
  int amount = 0;
};
// The JSON library finds this pair by argument-dependent lookup, so both functions must stay in
// the namespace of Reward.
void to_json(nlohmann::json& j, const Reward& r) { j = nlohmann::json{{"item", r.item}, {"amount", r.amount}}; }
void from_json(const nlohmann::json& j, Reward& r) {
  // at() throws on a missing key and get() on a wrong type, so a malformed record raises an
  // exception instead of leaving a half-filled Reward.
  r.item = j.at("item").get<std::string>();
  r.amount = j.at("amount").get<int>();
}

TEST(JsonUtilityArray, BareArraysOfValuesAndRecords) {
  EXPECT_EQ(JsonUtilityArray::ToJson(std::vector<int>{1, 2, 3}), "[1,2,3]");
  EXPECT_EQ(JsonUtilityArray::FromJson<int>("[1,2,3]"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(JsonUtilityArray::ToJson(std::vector<int>{}), "[]");
  const std::string text = JsonUtilityArray::ToJson(std::vector<Reward>{{"coin", 5}, {"gem", 1}});
  // The library's default object keeps its keys sorted, which puts "amount" before "item" although
  // to_json lists them the other way round.
  EXPECT_EQ(text, R"([{"amount":5,"item":"coin"},{"amount":1,"item":"gem"}])");
  const std::vector<Reward> back = JsonUtilityArray::FromJson<Reward>(text);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].item, "gem");
  // The byte 0xFF is never valid UTF-8, and the library's default dump throws on it. Here it comes
  // out as the replacement character U+FFFD, the bytes EF BF BD.
  EXPECT_EQ(JsonUtilityArray::ToJson(std::vector<std::string>{"a\xff"}), "[\"a\xEF\xBF\xBD\"]");
}

// Text that is not one array reads nothing, whatever it would make inside an envelope.
TEST(JsonUtilityArray, TextThatIsNotOneArrayReadsNothing) {
  engine::LogCapture logs;
  // The third text is the tricky one: pasted into {"data":...} it would turn into a valid object
  // with two "data" keys. In "[1,\"two\"]" the first element is fine, yet it is not returned on
  // its own.
  for (const char* bad : {"", "{\"data\":[1]}", "[1],\"data\":[2", "1", "[1,", "[1,\"two\"]", "[1]]"}) {
    logs.Clear();
    EXPECT_TRUE(JsonUtilityArray::FromJson<int>(bad).empty()) << bad;
    EXPECT_EQ(logs.Count(LogLevel::Error, "no elements read"), 1) << bad;
  }
}

}  // namespace
