/*
 * Parses colours and reshapes identifier-like texts byte by byte. ToCamelCase and EnumToString
 * both start from AddSpacesToSentence, so a change to where it puts blanks alters their results
 * too.
 */
#include "game/Extensions/QbStringExtensions.h"

#include <vector>

namespace game {

namespace {

// Plain ranges rather than the cctype functions, so neither the locale nor a negative char
// matters.
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

engine::Color QbStringExtensions::ToColor(std::string_view s) {
  return engine::Color::FromHtml(s).value_or(engine::Color::Clear());
}

std::string QbStringExtensions::ToCapitalize(std::string_view s) {
  std::string out(s);
  if (!out.empty()) out[0] = ToUpper(out[0]);
  return out;
}

std::string QbStringExtensions::AddSpacesToSentence(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 4);
  for (size_t i = 0; i < s.size(); ++i) {
    out += s[i];
    // Only a step from lower to upper case splits: "maxHP" gives "max HP", while "HTTPServer"
    // stays whole.
    if (IsLower(s[i]) && i + 1 < s.size() && IsUpper(s[i + 1])) out += ' ';
  }
  return out;
}

std::string QbStringExtensions::ToCamelCase(std::string_view s) {
  const std::string spaced = AddSpacesToSentence(s);
  std::string out;
  size_t start = 0;
  // After a trailing blank start equals the size; find then returns npos, the word is empty and
  // the next start ends the loop.
  while (start <= spaced.size()) {
    size_t end = spaced.find(' ', start);
    if (end == std::string::npos) end = spaced.size();
    if (end > start) {
      out += ToUpper(spaced[start]);
      out.append(spaced, start + 1, end - start - 1);
    }
    start = end + 1;
  }
  if (!out.empty()) out[0] = ToLower(out[0]);
  return out;
}

std::string QbStringExtensions::EnumToString(std::string_view s) {
  std::string out = AddSpacesToSentence(s);
  // Acronyms lose their capitals too: "maxHP" ends as "Max hp".
  for (char& c : out) c = ToLower(c);
  if (!out.empty()) out[0] = ToUpper(out[0]);
  return out;
}

}  // namespace game
