/*
 * Turns a locale code such as "pt_BR" into a SystemLanguage value. The code is brought to one
 * spelling, cut at its first dash, and the part before the dash is looked up in a fixed table.
 * Chinese takes one more step, because script or region decides between Simplified and
 * Traditional. CurrentSystemLanguage sends the application's own code down the same path, and no
 * state is kept between calls.
 */
#include "engine/SystemLanguage.h"

#include <array>
#include <string>
#include <utility>

#include "engine/Application.h"

namespace engine {

namespace {

// Gives both spellings of a code one form: "zh_TW" and "zh-TW" become "zh-tw". Only ASCII letters
// change case, so the result does not depend on the C locale.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '_') c = '-';
  }
  return out;
}

// ISO 639 language subtags, older and newer forms alike.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 48> kLanguages{{
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},      {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},   {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},    {"cs", SystemLanguage::Czech},       {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},     {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},    {"fi", SystemLanguage::Finnish},     {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},       {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},     {"hu", SystemLanguage::Hungarian},   {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},  {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},      {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"no", SystemLanguage::Norwegian},   {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},      {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},     {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},     {"sl", SystemLanguage::Slovenian},   {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},        {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},  {"hi", SystemLanguage::Hindi},
}};

// Chinese by script subtag first, then by region.
SystemLanguage ChineseVariant(const std::string& rest) {
  // rest starts at the dash, as in "-hant-hk". A match must end at another dash or at the end of
  // the string, so "hans" is not found in "-hansx".
  auto has = [&rest](std::string_view part) {
    size_t at = rest.find(part);
    return at != std::string::npos && (at + part.size() == rest.size() || rest[at + part.size()] == '-');
  };
  // Script is tested before region, so "zh-Hant-CN" gives Traditional although "zh-CN" gives
  // Simplified.
  if (has("hans")) return SystemLanguage::ChineseSimplified;
  if (has("hant")) return SystemLanguage::ChineseTraditional;
  if (has("cn") || has("sg")) return SystemLanguage::ChineseSimplified;
  if (has("tw") || has("hk") || has("mo")) return SystemLanguage::ChineseTraditional;
  return SystemLanguage::Chinese;
}

}  // namespace

SystemLanguage SystemLanguageFromCode(std::string_view localeCode) {
  std::string code = Lower(localeCode);
  size_t dash = code.find('-');
  // With no dash, dash is npos and substr returns the whole code. An empty code matches no tag and
  // ends as Unknown.
  std::string language = code.substr(0, dash);
  for (const auto& [tag, lang] : kLanguages) {
    if (tag != language) continue;
    // A bare "zh" has no rest to inspect and returns plain Chinese below.
    if (lang == SystemLanguage::Chinese && dash != std::string::npos) return ChineseVariant(code.substr(dash));
    return lang;
  }
  return SystemLanguage::Unknown;
}

SystemLanguage CurrentSystemLanguage() { return SystemLanguageFromCode(Application::SystemLanguageCode()); }

}  // namespace engine
