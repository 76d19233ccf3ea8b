#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/LogCapture.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "engine/UI/TextMesh.h"
#include "fennick/I18n/I18nElement.h"
#include "fennick/I18n/I18nManager.h"
#include "fennick/I18n/I18nResourcesManager.h"
#include "fennick/I18n/LangSelector.h"
#include "tests/fennick/ServiceRootFixture.h"

namespace fennick {
namespace {

using engine::LogLevel;
using engine::SystemLanguage;
using testing::ServiceRoot;
using testing::TempResources;

// Device language override for one test.
struct DeviceLanguage {
  explicit DeviceLanguage(const std::string& locale) { engine::Application::SetSystemLanguageOverride(locale); }
  ~DeviceLanguage() { engine::Application::SetSystemLanguageOverride(""); }
};

// A root with the two localisation managers, wired as the root template wires them.
struct LocalisedRoot : ServiceRoot {
  I18nResourcesManager* tables = Add<I18nResourcesManager>();
  I18nManager* i18n = Add<I18nManager>();
  LocalisedRoot() { i18n->i18NResourcesManager = tables; }
};

// A label (a UI text, or a 3D text as the laboratory's signs are) with its element.
template <class T = engine::ui::Text>
T* Label(engine::World& world, const std::string& authored) {
  engine::GameObject* go = world.CreateGameObject("Label " + authored);
  go->SetActive(false);
  auto* text = go->AddComponent<T>();
  text->text = authored;
  go->AddComponent<I18nElement>();
  go->SetActive(true);
  return text;
}

TEST(I18nManager, DeviceLanguageTableGivesEveryCode) {
  struct Case {
    SystemLanguage lang;
    const char* code;
  };
  const Case cases[] = {
      {SystemLanguage::Afrikaans, "AF"},      {SystemLanguage::Arabic, "AR"},       {SystemLanguage::Basque, "ES"},
      {SystemLanguage::Belarusian, "RU"},     {SystemLanguage::Bulgarian, "BG"},    {SystemLanguage::Catalan, "ES"},
      {SystemLanguage::Chinese, "ZH"},        {SystemLanguage::Czech, "CS"},        {SystemLanguage::Danish, "DA"},
      {SystemLanguage::Dutch, "NL"},          {SystemLanguage::English, "EN"},      {SystemLanguage::Estonian, "ET"},
      {SystemLanguage::Faroese, "FO"},        {SystemLanguage::Finnish, "FI"},      {SystemLanguage::French, "FR"},
      {SystemLanguage::German, "DE"},         {SystemLanguage::Greek, "EL"},        {SystemLanguage::Hebrew, "IW"},
      {SystemLanguage::Hungarian, "HU"},      {SystemLanguage::Icelandic, "IS"},    {SystemLanguage::Indonesian, "IN"},
      {SystemLanguage::Italian, "IT"},        {SystemLanguage::Japanese, "JA"},     {SystemLanguage::Korean, "KO"},
      {SystemLanguage::Latvian, "LV"},        {SystemLanguage::Lithuanian, "LT"},   {SystemLanguage::Norwegian, "NO"},
      {SystemLanguage::Polish, "PL"},         {SystemLanguage::Portuguese, "PT"},   {SystemLanguage::Romanian, "RO"},
      {SystemLanguage::Russian, "RU"},        {SystemLanguage::SerboCroatian, "SH"}, {SystemLanguage::Slovak, "SK"},
      {SystemLanguage::Slovenian, "SL"},      {SystemLanguage::Spanish, "ES"},      {SystemLanguage::Swedish, "SV"},
      {SystemLanguage::Thai, "TH"},           {SystemLanguage::Turkish, "TR"},      {SystemLanguage::Ukrainian, "RU"},
      {SystemLanguage::Vietnamese, "VI"},     {SystemLanguage::ChineseSimplified, "ZH"},
      {SystemLanguage::ChineseTraditional, "ZH"}, {SystemLanguage::Hindi, "EN"},   {SystemLanguage::Unknown, "EN"},
      {static_cast<SystemLanguage>(44), "EN"}, {static_cast<SystemLanguage>(-1), "EN"},
  };
  std::set<int> numbers;
  for (const Case& c : cases) {
    EXPECT_EQ(I18nManager::LanguageCode(c.lang), c.code) << "device language " << static_cast<int>(c.lang);
    numbers.insert(static_cast<int>(c.lang));
  }
  EXPECT_EQ(numbers.size(), 46u);  // 0 to 43 and the two outside the list
  EXPECT_EQ(static_cast<int>(SystemLanguage::Catalan), 5);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Hindi), 42);
}

TEST(I18nManager, FirstLaunchStoresTheDeviceLanguageCodeEvenWithoutTable) {
  struct Case {
    const char* locale;
    const char* stored;
  };
  for (const Case& c : {Case{"ca-ES", "ES"}, Case{"hi-IN", "EN"}, Case{"fr-FR", "FR"}, Case{"uk_UA", "RU"},
                        Case{"zh-Hant-TW", "ZH"}, Case{"xx", "EN"}}) {
    DeviceLanguage device(c.locale);
    LocalisedRoot app;
    app.Start();
    EXPECT_EQ(app.data->GetLanguage(), c.stored) << c.locale;
    EXPECT_TRUE(app.data->HasLanguage());
  }
}

TEST(I18nManager, SavedLanguageIsKeptOverTheDevice) {
  DeviceLanguage device("fr-FR");
  LocalisedRoot app;
  app.data->SetLanguage("DE");
  app.Start();
  EXPECT_EQ(app.data->GetLanguage(), "DE");
}

// Tables EN and FR, a French base, and tables that must be skipped.
struct TableFiles : TempResources {
  TableFiles() {
    Write("I18n/EN.json", R"({"PLAY": "PLAY", "EMPTY": ""})");
    Write("I18n/FR.json", R"({"PLAY": "JOUER", "BOTH": "de la table"})");
    Write("I18nBase/FR.json", R"({"BOTH": "de la base", "BASE_ONLY": "seulement la base"})");
    Write("I18n/DE.json", R"({"PLAY": "SPIELEN", "COUNT": 3})");
    Write("I18n/IT.json", R"(["GIOCA"])");
    Write("I18n/PT.json", "{\"PLAY\": ");
    Write("I18nBase/EN.json", R"({"EXTRA": null})");
    Write("Sprites/I18n/EN.png", "png");
  }
};

TEST(I18nResourcesManager, BadTablesAreSkippedWithTheirFileNamed) {
  TableFiles files;
  engine::LogCapture log;
  LocalisedRoot app;
  app.Start();
  std::vector<std::string> codes;
  for (const auto& [code, table] : app.tables->i18ns) codes.push_back(code);
  EXPECT_EQ(codes, (std::vector<std::string>{"EN", "FR"}));
  for (const char* file : {"'I18n/DE'", "'I18n/IT'", "'I18n/PT'", "'I18nBase/EN'"})
    EXPECT_EQ(log.Count(LogLevel::Error, file), 1) << file;
  EXPECT_EQ(log.Count(LogLevel::Error, "holds a number for \"COUNT\""), 1);
  // A bad base leaves the language's own table in place.
  EXPECT_EQ(app.tables->GetStrings("EN")->size(), 2u);
}

TEST(I18nManager, LookupFallsBackToTheKey) {
  TableFiles files;
  struct Case {
    const char* saved;
    const char* key;
    const char* shown;
    bool logged;
  };
  const Case cases[] = {
      {"FR", "PLAY", "JOUER", false},
      {"FR", "BOTH", "de la table", false},        // the language's own table wins over its base
      {"FR", "BASE_ONLY", "seulement la base", false},
      {"FR", "MISSING", "MISSING", true},
      {"EN", "EMPTY", "EMPTY", false},             // an empty text shows the key, silently
      {"TH", "PLAY", "PLAY", false},               // no table: the key, silently
      {"DE", "PLAY", "PLAY", false},               // a skipped table counts as none
  };
  LocalisedRoot app;
  app.Start();
  for (const Case& c : cases) {
    engine::LogCapture log;
    app.data->SetLanguage(c.saved);
    EXPECT_EQ(app.i18n->GetString(c.key), c.shown) << c.saved << " " << c.key;
    EXPECT_EQ(log.Count(LogLevel::Error, "Couldn't find the"), c.logged ? 1 : 0) << c.saved << " " << c.key;
  }
  engine::LogCapture log;
  app.data->SetLanguage("FR");
  app.i18n->GetString("MISSING");
  EXPECT_TRUE(log.Contains("[QBManager.i18nManager] Couldn't find the FR translation for \"MISSING\""));
}

TEST(I18nManager, SavedLanguageWithoutTableShowsKeysUnderTheEnglishFlag) {
  TableFiles files;
  LocalisedRoot app;
  app.data->SetLanguage("TH");
  app.Start();
  engine::ui::Text* label = Label(app.world, "PLAY");
  EXPECT_EQ(label->text, "PLAY");
  EXPECT_EQ(app.i18n->GetLanguage(), "EN");
  EXPECT_EQ(app.i18n->GetCurrentSprite(), "Sprites/I18n/EN");
  EXPECT_EQ(app.i18n->GetLangSprite("FR"), "");  // no picture
}

TEST(I18nElement, LanguageChangeRetranslatesLiveElementsThenRaisesOnChange) {
  TableFiles files;
  LocalisedRoot app;
  app.data->SetLanguage("EN");
  app.Start();
  engine::ui::Text* play = Label(app.world, "PLAY");
  engine::ui::Text* hidden = Label(app.world, "BOTH");
  hidden->gameObject->SetActive(false);
  engine::ui::Text* gone = Label(app.world, "PLAY");
  app.world.Destroy(gone->gameObject);
  engine::ui::TextMesh* sign = Label<engine::ui::TextMesh>(app.world, "PLAY");
  EXPECT_TRUE(sign->gameObject->GetComponent<I18nElement>()->usingRichText);
  EXPECT_FALSE(play->gameObject->GetComponent<I18nElement>()->usingRichText);
  app.Step(1.0f / 60);

  int changes = 0;
  std::string seenOnChange;
  auto link = app.i18n->onChange.Connect([&] {
    ++changes;
    seenOnChange = play->text;
  });
  app.i18n->SetLanguage("FR");
  EXPECT_EQ(app.data->GetLanguage(), "FR");
  EXPECT_EQ(play->text, "JOUER");
  EXPECT_EQ(sign->text, "JOUER");  // 3D texts are translated alike
  EXPECT_EQ(hidden->text, "de la table");  // registered elements are kept up to date while inactive
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(seenOnChange, "JOUER");

  app.i18n->SetLanguage("EN");
  EXPECT_EQ(play->text, "PLAY");
  EXPECT_EQ(sign->text, "PLAY");
  EXPECT_EQ(hidden->text, "BOTH");  // no English text: the key
}

TEST(I18nElement, WithoutTextComponentLogsAndWritesNothing) {
  TableFiles files;
  LocalisedRoot app;
  app.Start();
  engine::LogCapture log;
  engine::GameObject* go = app.world.CreateGameObject("Bare");
  go->AddComponent<I18nElement>();
  EXPECT_EQ(log.Count(LogLevel::Error, "Text component not found for translation"), 1);
  app.i18n->SetLanguage("FR");  // the element is registered but has nothing to write
}

TEST(LangSelector, ShowsTheFlagAndChoosesTheLanguageBeforeItsAction) {
  TableFiles files;
  LocalisedRoot app;
  app.data->SetLanguage("FR");
  app.Start();
  engine::GameObject* go = app.world.CreateGameObject("EN button");
  auto* icon = go->AddComponent<engine::ui::Image>();
  auto* selector = go->AddComponent<LangSelector>();
  selector->icon = icon;

  int firstAction = 0;
  std::string languageInAction;
  selector->Init("EN", [&] { ++firstAction; });
  selector->Init("EN", [&] { languageInAction = app.data->GetLanguage(); });  // replaces the first action
  EXPECT_EQ(icon->sprite, "Sprites/I18n/EN");
  selector->Choose();
  EXPECT_EQ(app.data->GetLanguage(), "EN");
  EXPECT_EQ(languageInAction, "EN");
  EXPECT_EQ(firstAction, 0);
}

// The shipped texts: every table loads, holds exactly the English keys with non-empty texts, and has a flag.
TEST(I18nResourcesManager, ShippedTablesAreCompleteAndFlagged) {
  engine::LogCapture log;
  engine::World world;
  engine::World::SetCurrent(&world);
  auto* tables = world.CreateGameObject("I18n")->AddComponent<I18nResourcesManager>();
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
  const I18nResourcesManager::Table* english = tables->GetStrings("EN");
  ASSERT_NE(english, nullptr);
  EXPECT_TRUE(english->contains("PLAY"));
  std::vector<std::string> codes;
  for (const auto& [code, table] : tables->i18ns) {
    codes.push_back(code);
    EXPECT_EQ(table.size(), english->size()) << code;
    for (const auto& [key, text] : *english) {
      auto it = table.find(key);
      EXPECT_TRUE(it != table.end() && !it->second.empty()) << code << " lacks " << key;
    }
    EXPECT_EQ(tables->GetSprite(code), "Sprites/I18n/" + code);
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"DE", "EN", "ES", "FR", "IT", "PT", "RU"}));
  engine::World::SetCurrent(nullptr);
}

TEST(QBManagerTemplate, RootTemplateCarriesLocalisationAndHaptics) {
  engine::LogCapture log;
  ServiceRoot env;  // world and store; its own root stays inactive
  const engine::TemplateAsset* asset = engine::TemplateAsset::Load("QBManager");
  ASSERT_NE(asset, nullptr);
  env.world.Instantiate(asset);
  QBManager* root = QBManager::instance.Get();
  ASSERT_NE(root, nullptr);
  ASSERT_NE(root->i18nManager(), nullptr);
  EXPECT_NE(root->vibrationManager(), nullptr);
  root->i18nManager()->SetLanguage("FR");
  EXPECT_EQ(root->i18nManager()->GetString("PLAY"), "JOUER");
}

}  // namespace
}  // namespace fennick
