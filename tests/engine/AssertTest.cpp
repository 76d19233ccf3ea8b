// The engine's assertion: a replaceable handler receives the failed expression with its place.
#define OVITRON_ENABLE_ASSERT  // compiled in whatever the build type
#include "engine/Assert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Failure {
  std::string expression;
  std::string file;
  int line;
};

TEST(EngineAssert, AFailedConditionReachesTheInstalledHandlerWithItsPlaceAndTheCodeGoesOn) {
  std::vector<Failure> failures;
  // The lambda holds failures by reference, so the previous handler must be put back before that
  // vector leaves scope.
  engine::AssertHandler previous = engine::SetAssertHandler(
      [&failures](const char* expression, const char* file, int line) { failures.push_back({expression, file, line}); });
  int evaluated = 0;
  OVITRON_ASSERT(++evaluated == 1);
  // Must stay directly above the failing assertion: the expected line is computed as the next one.
  const int failingLine = __LINE__ + 1;
  OVITRON_ASSERT(evaluated == 2);
  engine::SetAssertHandler(std::move(previous));

  EXPECT_EQ(evaluated, 1) << "each condition is evaluated once";
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].expression, "evaluated == 2");
  EXPECT_TRUE(failures[0].file.ends_with("AssertTest.cpp")) << failures[0].file;
  EXPECT_EQ(failures[0].line, failingLine);
}

TEST(EngineAssertDeathTest, TheDefaultHandlerLogsAndAborts) {
  // The statement runs in a child process, so the abort does not end the test run. The expected
  // text is a regular expression, hence the escaped plus signs.
  EXPECT_DEATH(OVITRON_ASSERT(1 + 1 == 3), "Assertion failed: 1 \\+ 1 == 3");
}

}  // namespace
