// Resources: resource paths, caching, folders, missing and bad files, data assets.
#include "tests/engine/EngineFixture.h"
#include "engine/DataAsset.h"
#include "engine/TextAsset.h"

namespace enginetest {
namespace {

using engine::LogLevel;
using engine::Resources;
using engine::TemplateAsset;
using engine::TextAsset;

// A data asset with one field of each kind under test: float, int, a reference to its own type and
// a reference to another asset type. The defaults are what remains when a file omits a field or
// gives a bad value.
struct Tuning : engine::DataAsset {
  float speed = 0;
  int lives = 0;
  Tuning* next = nullptr;
  TextAsset* notes = nullptr;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("speed", speed);
    v.Field("lives", lives);
    v.Field("next", next);
    v.Field("notes", notes);
  }
};
struct OtherData : engine::DataAsset {};
// Runs during static initialisation, before any test, so the type names are known when a file
// mentions them.
const bool tuningRegistered = engine::RegisterDataAsset<Tuning>("ResTuning");
const bool otherRegistered = engine::RegisterDataAsset<OtherData>("ResOther");

// Takes any list of asset pointers. The entries are dereferenced unchecked, so none may be null.
std::vector<std::string> Names(const auto& assets) {
  std::vector<std::string> out;
  for (const auto* a : assets) out.push_back(a->name);
  return out;
}

class ResourcesTest : public EngineTest {};

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefusedWithAnError) {
  // Lies beside the Resources folder, so ../secret names a real file and a null result cannot just
  // mean that it is missing.
  std::ofstream(tempDir / "secret.txt") << "outside";
  WriteResource("Texts/ok.txt", "inside");
  const std::string absolute = (tempDir / "Resources" / "Texts" / "ok").string();
  // The forms with a double slash or a dot segment stay inside the folder and are refused all the
  // same.
  const std::string paths[] = {"../secret", "Texts/../../secret", "/etc/passwd", absolute,    "Texts\\ok",
                               "C:/secret", "Texts//ok",          "./Texts/ok",  "Texts/./ok"};
  for (const std::string& p : paths) {
    SCOPED_TRACE(p);
    log.Clear();
    EXPECT_EQ(Resources::Load<TextAsset>(p), nullptr);
    EXPECT_EQ(Resources::LoadAll<TextAsset>(p).size(), 0u);
    // One error from Load and one from LoadAll; the log was cleared for this path, so earlier ones
    // do not count.
    EXPECT_EQ(log.Count(LogLevel::Error, "Resource path '" + p + "' leaves the resources folder; refused"), 2);
    EXPECT_FALSE(Resources::IsValidPath(p));
  }
  // The plain spelling loads, so the refusals above came from the form of the path.
  ASSERT_NE(Resources::Load<TextAsset>("Texts/ok"), nullptr);
  EXPECT_EQ(Resources::Load<TextAsset>("Texts/ok")->text, "inside");
}

TEST_F(ResourcesTest, LoadsOnceAndKeepsTheAsset) {
  WriteResource("Texts/hello.txt", "hi");
  TextAsset* first = Resources::Load<TextAsset>("Texts/hello");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text, "hi");
  // The name is the last part of the path, without folder or extension.
  EXPECT_EQ(first->name, "hello");
  // The file changes on disk, yet the same pointer with the old text must come back.
  WriteResource("Texts/hello.txt", "changed");
  EXPECT_EQ(Resources::Load<TextAsset>("Texts/hello"), first) << "cached for the run";
  EXPECT_EQ(first->text, "hi");
}

TEST_F(ResourcesTest, LoadAllTakesTheAssetsOfOneTypeDirectlyInAFolderByName) {
  // Written before a.txt, so the expected order a, b comes from sorting and not from creation.
  WriteResource("Lines/b.json", "{}");
  WriteResource("Lines/a.txt", "a");
  WriteResource("Lines/c.template.json", R"({"root": {"name": "c"}})");
  WriteResource("Lines/sub/d.txt", "d");
  WriteResource("Lines/e.asset.json", R"({"type": "ResTuning"})");
  WriteResource("Lines/f.asset.json", R"({"type": "ResOther"})");
  WriteResource("top.txt", "top");
  // The template and data asset files also end in .json but are no texts, and sub/d.txt is skipped
  // because subfolders are not searched.
  EXPECT_EQ(Names(Resources::LoadAll<TextAsset>("Lines")), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Names(Resources::LoadAll<TemplateAsset>("Lines")), (std::vector<std::string>{"c"}));
  EXPECT_EQ(Names(Resources::LoadAll<Tuning>("Lines")), (std::vector<std::string>{"e"}));
  // Asking for the base type takes data assets of every registered type in the folder.
  EXPECT_EQ(Names(Resources::LoadAll<engine::DataAsset>("Lines")), (std::vector<std::string>{"e", "f"}));
  // The empty path is the root folder itself; for Load, which needs a file, it reads none.
  EXPECT_EQ(Names(Resources::LoadAll<TextAsset>("")), (std::vector<std::string>{"top"}));
  EXPECT_TRUE(Resources::LoadAll<TextAsset>("Nowhere").empty());
  EXPECT_EQ(Resources::LoadAll<TextAsset>("Lines")[0], Resources::Load<TextAsset>("Lines/a")) << "shared with Load";

  EXPECT_EQ(Resources::Load<TextAsset>("Lines/c.template"), nullptr) << "a template file is not a text";
  EXPECT_NE(Resources::Load<TemplateAsset>("Lines/c"), nullptr);
}

TEST_F(ResourcesTest, MissingAndBadAssetsReadNoneAndAreLookedForAgain) {
  // A miss is not cached, unlike a hit, so the file written next is found by the same path.
  EXPECT_EQ(Resources::Load<TextAsset>("Texts/later"), nullptr);
  WriteResource("Texts/later.txt", "here now");
  ASSERT_NE(Resources::Load<TextAsset>("Texts/later"), nullptr);

  WriteResource("Broken.template.json", "{\"root\": ");
  EXPECT_EQ(TemplateAsset::Load("Broken"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "Template 'Broken' is not a valid template file"), 1);
  // A failed parse is not kept either: the mended file loads under the same name.
  WriteResource("Broken.template.json", R"({"root": {"name": "mended"}})");
  EXPECT_NE(TemplateAsset::Load("Broken"), nullptr);
  EXPECT_EQ(Resources::Load<TextAsset>(""), nullptr);
}

TEST_F(ResourcesTest, DataAssetsReadTheirFieldsAndReferences) {
  WriteResource("Texts/ok.txt", "notes");
  // A reference may be a plain path, as here, or an object with an asset key, as in hard below.
  WriteResource(
      "Data/easy.asset.json",
      R"({"type": "ResTuning", "fields": {"speed": 2.5, "lives": 3, "next": "Data/hard", "notes": "Texts/ok"}})");
  WriteResource("Data/hard.asset.json",
                R"({"type": "ResTuning", "fields": {"speed": 5, "next": {"asset": "Data/easy"}}})");
  WriteResource("Data/self.asset.json", R"({"type": "ResTuning", "fields": {"next": "Data/self"}})");
  WriteResource("Data/unknown.asset.json", R"({"type": "Nope"})");
  WriteResource("Data/broken.asset.json", R"({"fields": {}})");

  // Loading easy loads hard on the way, and hard points back to easy, which is not finished yet.
  Tuning* easy = Resources::Load<Tuning>("Data/easy");
  ASSERT_NE(easy, nullptr);
  EXPECT_FLOAT_EQ(easy->speed, 2.5f);
  EXPECT_EQ(easy->lives, 3);
  ASSERT_NE(easy->notes, nullptr);
  EXPECT_EQ(easy->notes->text, "notes");
  // Already loaded through easy, so this returns the cached object, whose next stays null even
  // though easy is complete by now.
  Tuning* hard = Resources::Load<Tuning>("Data/hard");
  ASSERT_NE(hard, nullptr);
  EXPECT_EQ(easy->next, hard);
  EXPECT_EQ(hard->next, nullptr) << "the loop back to an asset being loaded reads none";
  EXPECT_EQ(log.Count(LogLevel::Error, "'Data/easy' is needed while it is being loaded"), 1);

  // The shortest loop, an asset that refers to itself, ends the same way.
  Tuning* self = Resources::Load<Tuning>("Data/self");
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(self->next, nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "'Data/self' is needed while it is being loaded"), 1);

  EXPECT_EQ(Resources::Load<Tuning>("Data/unknown"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "Data asset 'Data/unknown' has the unknown type 'Nope'"), 1);
  // The file is well-formed JSON; it is the absent type that makes it unusable, and one message
  // covers both cases.
  EXPECT_EQ(Resources::Load<Tuning>("Data/broken"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "Data asset 'Data/broken' is not valid JSON with a \"type\""), 1);
  EXPECT_EQ(Resources::Load<OtherData>("Data/easy"), nullptr) << "an asset of another type reads none";
}

// Found by the data asset fuzz target: an int field given a number past the int range.
TEST_F(ResourcesTest, DataAssetNumberPastAnIntFieldsRangeIsLoggedAndKeepsTheDefault) {
  WriteResource("Data/huge.asset.json", R"({"type": "ResTuning", "fields": {"speed": 1, "lives": 2.92234e19}})");
  Tuning* huge = Resources::Load<Tuning>("Data/huge");
  ASSERT_NE(huge, nullptr);
  // One bad field does not reject the asset: speed is still read, while lives stays at 0 because
  // 2.92234e19 is far beyond the int maximum of 2147483647.
  EXPECT_FLOAT_EQ(huge->speed, 1);
  EXPECT_EQ(huge->lives, 0);
  EXPECT_EQ(log.Count(LogLevel::Error, "Data asset 'Data/huge': field 'lives' = 2.92234e+19 is outside the int range"), 1);
}

}  // namespace
}  // namespace enginetest
