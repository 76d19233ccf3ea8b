#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "fennick/Editor/QBXmlHandler.h"

namespace {

namespace fs = std::filesystem;
using fennick::QBAttributeType;
using fennick::QBXmlAttribute;
using fennick::QBXmlElement;
using fennick::QBXmlHandler;

constexpr const char* kManifestPath = "/Plugins/Android/AndroidManifest.xml";

QBXmlAttribute Android(std::string name, std::string value) {
  return {std::move(name), QBAttributeType::Android, std::move(value)};
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Names of the element children of node, each with its android:name when it has one.
std::vector<std::string> ChildList(pugi::xml_node node) {
  std::vector<std::string> out;
  for (pugi::xml_node c : node.children()) {
    std::string entry = c.name();
    if (pugi::xml_attribute a = c.attribute("android:name")) entry += std::string(" ") + a.value();
    out.push_back(entry);
  }
  return out;
}

int AttributeCount(pugi::xml_node node, std::string_view name) {
  int n = 0;
  for (pugi::xml_attribute a : node.attributes()) n += name == a.name();
  return n;
}

// A data folder holding a copy of the manifest fixture, made the handler's data folder for the test.
class ManifestTest : public ::testing::Test {
 protected:
  ManifestTest() : previousFolder(QBXmlHandler::DataFolder()) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::path(OVITRON_TEST_TMP) / "manifest" / (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(folder);
    fs::create_directories(ManifestFile().parent_path());
    fs::copy_file(fs::path(__FILE__).parent_path() / "fixtures" / "AndroidManifest.xml", ManifestFile());
    QBXmlHandler::SetDataFolder(folder.string());
  }
  ~ManifestTest() override { QBXmlHandler::SetDataFolder(previousFolder); }

  fs::path ManifestFile() const { return folder / "Plugins" / "Android" / "AndroidManifest.xml"; }

  // Runs updates on the manifest through the handler and loads the saved file back.
  void Edit(const QBXmlHandler::Updates& updates) {
    ASSERT_TRUE(QBXmlHandler::UpdateDocument(kManifestPath, updates));
    ASSERT_TRUE(saved.load_file(ManifestFile().c_str(), pugi::parse_default | pugi::parse_comments));
  }
  pugi::xml_node Application() const { return saved.child("manifest").child("application"); }

  engine::LogCapture logs;
  fs::path folder;
  std::string previousFolder;
  pugi::xml_document saved;
};

TEST_F(ManifestTest, PermissionIsAddedOnceAfterTheOtherPermissionsAndTheFileKeepsItsComment) {
  const QBXmlElement camera{"/manifest", "uses-permission", {Android("name", "android.permission.CAMERA")}};
  const QBXmlElement internet{"/manifest", "uses-permission", {Android("name", "android.permission.INTERNET")}};
  Edit([&](pugi::xml_document&, pugi::xml_node root) {
    QBXmlHandler::CreateElement(root, camera);
    QBXmlHandler::CreateElement(root, camera);
    QBXmlHandler::CreateElement(root, internet);
  });
  EXPECT_EQ(ChildList(saved.child("manifest")),
            (std::vector<std::string>{
                "uses-sdk", "uses-permission android.permission.INTERNET",
                "uses-permission android.permission.ACCESS_NETWORK_STATE", "uses-permission android.permission.VIBRATE",
                "uses-permission android.permission.CAMERA", "uses-feature", "supports-screens", "application"}));
  EXPECT_EQ(saved.first_child().type(), pugi::node_comment);
  EXPECT_EQ(saved.child("manifest").attribute("package").as_string(), std::string("com.ovitron.lab"));
  EXPECT_TRUE(ReadFile(ManifestFile()).starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
}

// The parent's own children of that name place a new element, never a deeper element of the same name (the
// activity holds a meta-data before the application's own ones).
TEST_F(ManifestTest, NewElementGoesBesideTheParentsOwnChildrenOfItsNameOrLast) {
  struct Case {
    const char* name;
    const char* elementName;
    bool insertBefore;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"before the first own meta-data",
       "meta-data",
       true,
       {"activity com.ovitron.lab.GameActivity", "meta-data new", "meta-data ovitron.lab.analytics.enabled",
        "meta-data ovitron.lab.ads.app_key", "service com.ovitron.lab.NotificationService"}},
      {"after the last own meta-data",
       "meta-data",
       false,
       {"activity com.ovitron.lab.GameActivity", "meta-data ovitron.lab.analytics.enabled",
        "meta-data ovitron.lab.ads.app_key", "meta-data new", "service com.ovitron.lab.NotificationService"}},
      {"no element of that name: last child",
       "receiver",
       true,
       {"activity com.ovitron.lab.GameActivity", "meta-data ovitron.lab.analytics.enabled",
        "meta-data ovitron.lab.ads.app_key", "service com.ovitron.lab.NotificationService", "receiver new"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(ManifestFile().c_str()));
    QBXmlHandler::CreateElement(doc.document_element(),
                                {"/manifest/application", c.elementName, {Android("name", "new")}}, c.insertBefore);
    pugi::xml_node application = doc.child("manifest").child("application");
    EXPECT_EQ(ChildList(application), c.expected);
    EXPECT_EQ(ChildList(application.child("activity")),
              (std::vector<std::string>{"intent-filter", "meta-data ovitron.lab.activity.render_scale"}));
  }
}

TEST_F(ManifestTest, ToolsAttributeDeclaresItsNamespaceOnceOnTheRootElement) {
  const QBXmlElement activity{"/manifest/application", "activity", {Android("name", "com.ovitron.lab.GameActivity")}};
  Edit([&](pugi::xml_document&, pugi::xml_node root) {
    QBXmlHandler::UpdateElement(root, activity,
                                {{"replace", QBAttributeType::Tools, "android:screenOrientation"},
                                 Android("screenOrientation", "sensorPortrait")});
    QBXmlHandler::UpdateElement(root, activity, {{"node", QBAttributeType::Tools, "merge"}});
  });
  pugi::xml_node manifest = saved.child("manifest");
  EXPECT_STREQ(manifest.attribute("xmlns:tools").value(), "http://schemas.android.com/tools");
  EXPECT_EQ(AttributeCount(manifest, "xmlns:tools"), 1);
  pugi::xml_node written = Application().child("activity");
  EXPECT_STREQ(written.attribute("tools:replace").value(), "android:screenOrientation");
  EXPECT_STREQ(written.attribute("tools:node").value(), "merge");
  // An existing attribute takes the value in place: one android:screenOrientation, the new one.
  EXPECT_STREQ(written.attribute("android:screenOrientation").value(), "sensorPortrait");
  EXPECT_EQ(AttributeCount(written, "android:screenOrientation"), 1);
}

TEST_F(ManifestTest, UpdateDeleteAndMissingElements) {
  const QBXmlElement analytics{
      "/manifest/application", "meta-data", {Android("name", "ovitron.lab.analytics.enabled")}};
  const QBXmlElement absent{"/manifest/application", "meta-data", {Android("name", "ovitron.lab.absent")}};
  Edit([&](pugi::xml_document&, pugi::xml_node root) {
    EXPECT_TRUE(QBXmlHandler::UpdateElement(root, analytics, {Android("value", "false")}));
    EXPECT_FALSE(QBXmlHandler::UpdateElement(root, absent, {Android("value", "1")}));
    EXPECT_TRUE(QBXmlHandler::UpdateElement(root, absent,
                                            {Android("name", "ovitron.lab.created"), Android("value", "2")}, true));
    EXPECT_TRUE(QBXmlHandler::DeleteNode(
        root, {"/manifest/application", "meta-data", {Android("name", "ovitron.lab.ads.app_key")}}));
    EXPECT_FALSE(QBXmlHandler::DeleteNode(root, absent));
  });
  EXPECT_EQ(
      ChildList(Application()),
      (std::vector<std::string>{"activity com.ovitron.lab.GameActivity", "meta-data ovitron.lab.analytics.enabled",
                                "meta-data ovitron.lab.created", "service com.ovitron.lab.NotificationService"}));
  EXPECT_STREQ(Application()
                   .find_child_by_attribute("android:name", "ovitron.lab.analytics.enabled")
                   .attribute("android:value")
                   .value(),
               "false");
  EXPECT_STREQ(
      Application().find_child_by_attribute("android:name", "ovitron.lab.created").attribute("android:value").value(),
      "2");
}

TEST_F(ManifestTest, FileThatDoesNotParseOrIsMissingIsLeftUntouched) {
  const std::string broken = ReadFile(ManifestFile()).substr(0, 400);  // cut inside the manifest element
  std::ofstream(ManifestFile(), std::ios::binary) << broken;
  bool ran = false;
  EXPECT_FALSE(QBXmlHandler::UpdateDocument(kManifestPath, [&](pugi::xml_document&, pugi::xml_node) { ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_EQ(ReadFile(ManifestFile()), broken);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error, "AndroidManifest.xml"), 1);

  EXPECT_FALSE(QBXmlHandler::UpdateDocument("/Plugins/Android/Missing.xml",
                                            [&](pugi::xml_document&, pugi::xml_node) { ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_FALSE(fs::exists(folder / "Plugins" / "Android" / "Missing.xml"));
}

// Names and values are compared as they stand: text that would mean something in a query matches nothing
// and is written literally.
TEST(QBXmlHandler, MatchComparesLocalNamesAndValuesLiterally) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<manifest xmlns:a="http://schemas.android.com/apk/res/android"><application>)"
                              R"(<meta-data a:name="k" a:value="v"/><meta-data name="k2"/></application></manifest>)"));
  pugi::xml_node root = doc.document_element();
  struct Case {
    QBXmlElement element;
    const char* found;  // a:name or name of the match, "" for none
  };
  const std::vector<Case> cases = {
      {{"/manifest/application", "meta-data", {{"name", QBAttributeType::None, "k"}}}, "k"},  // prefix ignored
      {{"/manifest/application", "meta-data", {Android("name", "k"), Android("value", "v")}}, "k"},
      {{"/manifest/application", "meta-data", {Android("name", "k"), Android("value", "w")}}, ""},
      {{"/manifest/application", "meta-data", {Android("name", "k2")}}, "k2"},
      {{"/manifest/application", "meta-data", {}}, "k"},  // no attributes: the first of that name
      {{"/manifest/application", "meta-data", {Android("name", "x' or '1'='1")}}, ""},
      {{"/manifest/application", "*", {}}, ""},
      {{"/manifest/application", "meta-data[1]", {}}, ""},
      {{"/manifest", "xmlns", {{"a", QBAttributeType::None, "http://schemas.android.com/apk/res/android"}}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element.elementName + " " + (c.element.attributes.empty() ? "" : c.element.attributes[0].value));
    pugi::xml_node hit = QBXmlHandler::GetExistingNode(root, c.element);
    const std::string name =
        hit ? std::string(hit.attribute("a:name") ? hit.attribute("a:name").value() : hit.attribute("name").value())
            : "";
    EXPECT_EQ(name, c.found);
  }

  // The Android namespace is bound to "a" here: new attributes use that prefix and no new declaration comes.
  pugi::xml_node created =
      QBXmlHandler::CreateElement(root, {"/manifest/application",
                                         "meta-data",
                                         {Android("name", "x' or '1'='1"), {"v", QBAttributeType::Xmlns, "urn:v"}}});
  EXPECT_STREQ(created.attribute("a:name").value(), "x' or '1'='1");
  EXPECT_STREQ(created.attribute("xmlns:v").value(), "urn:v");
  EXPECT_FALSE(root.attribute("xmlns:android"));
}

TEST(QBXmlHandler, RootPathMustBeAnAbsolutePathToAnElement) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<manifest><application/></manifest>"));
  pugi::xml_node root = doc.document_element();
  engine::LogCapture logs;
  struct Case {
    const char* rootPath;
    const char* parent;  // "" for none
    const char* log;
  };
  const std::vector<Case> cases = {
      {"", "manifest", nullptr},
      {"/manifest/application", "application", nullptr},
      {"manifest/application", "", "Root Path must start with a'/'"},
      {"/manifest[", "", "is not a valid path"},
      {"/manifest/provider", "", "selects no element"},
      {"/", "", "selects no element"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rootPath);
    logs.Clear();
    const QBXmlElement e{c.rootPath, "meta-data", {}};
    EXPECT_STREQ(QBXmlHandler::GetElementRoot(root, e).name(), c.parent);
    EXPECT_EQ(QBXmlHandler::CreateElement(root, e).empty(), std::string(c.parent).empty());
    if (c.log) {
      EXPECT_GE(logs.Count(engine::LogLevel::Error, c.log), 1);
    }
  }
}

}  // namespace
