/*
 * Checks a table of locale codes against the language each should give, including codes that
 * should give none.
 */
#include <gtest/gtest.h>

#include "engine/SystemLanguage.h"

namespace {

using engine::SystemLanguage;

TEST(SystemLanguage, LocaleCodesGiveTheirLanguage) {
  struct Case {
    const char* locale;
    SystemLanguage lang;
  };
  // Letter case and the choice of hyphen or underscore don't matter, and older codes such as "iw"
  // still work. For Chinese the script or region picks the variant, with the script first:
  // "zh-Hans-HK" is simplified. An empty code, or a language name in place of a code, gives
  // Unknown.
  const Case cases[] = {
      {"fr", SystemLanguage::French},
      {"fr-FR", SystemLanguage::French},
      {"PT_br", SystemLanguage::Portuguese},
      {"ca-ES", SystemLanguage::Catalan},
      {"he-IL", SystemLanguage::Hebrew},
      {"iw", SystemLanguage::Hebrew},
      {"in", SystemLanguage::Indonesian},
      {"nb-NO", SystemLanguage::Norwegian},
      {"sr-Latn", SystemLanguage::SerboCroatian},
      {"hi-IN", SystemLanguage::Hindi},
      {"zh", SystemLanguage::Chinese},
      {"zh-CN", SystemLanguage::ChineseSimplified},
      {"zh-Hans-HK", SystemLanguage::ChineseSimplified},
      {"zh-TW", SystemLanguage::ChineseTraditional},
      {"zh_Hant", SystemLanguage::ChineseTraditional},
      {"fil-PH", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"english", SystemLanguage::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::SystemLanguageFromCode(c.locale), c.lang) << c.locale;
}

}  // namespace
