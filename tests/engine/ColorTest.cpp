/*
 * Checks by table that a colour text is read only as a hash with six or eight hex digits.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/Math.h"

namespace {

using engine::Color;

TEST(Color, FromHtmlReadsSixOrEightHexDigitsAfterAHash) {
  struct Case {
    const char* text;
    std::optional<Color> expected;
  };
  // Six digits give alpha 1; with eight, the last pair is alpha, so 80 becomes 128/255. The sign
  // and space cases have the right length but hold a non-hex character.
  const Case cases[] = {
      {"#A56AFA", Color(165 / 255.0f, 106 / 255.0f, 250 / 255.0f, 1)},
      {"#da70d6", Color(218 / 255.0f, 112 / 255.0f, 214 / 255.0f, 1)},
      {"#FF000080", Color(1, 0, 0, 128 / 255.0f)},
      {"A56AFA", std::nullopt},   {"#A56AF", std::nullopt},  {"#A56AFA0", std::nullopt},
      {"#GG0000", std::nullopt},  {"#+12345", std::nullopt}, {"# 12345", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Color::FromHtml(c.text), c.expected) << "'" << c.text << "'";
}

}  // namespace
