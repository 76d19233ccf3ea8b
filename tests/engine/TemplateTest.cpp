// Templates and scenes: object trees, component fields of every kind, local references, nested instances
// with overrides, bad files.
#include "tests/engine/EngineFixture.h"
#include "engine/DataAsset.h"
#include "engine/FieldVisitor.h"
#include "engine/JsonFieldReader.h"
#include "engine/TextAsset.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Ref;
using engine::Vector3;
using V = std::vector<std::string>;

// Files store these as numbers, so the order is part of the test data: 2 reads as Sleepy.
enum class Mood { Calm, Angry, Sleepy };

// A plain struct, not a component. Its own VisitFields lets it sit inside a component, alone or in
// a list, and its fields then appear under names such as "stats.hp" or "waves[0].hp".
struct Stats {
  int hp = 0;
  float speed = 0;
  std::string title;
  void VisitFields(engine::FieldVisitor& v) {
    v.Field("hp", hp);
    v.Field("speed", speed);
    v.Field("title", title);
  }
};

// A second component type, used as the target of references and overrides and to show that a good
// component survives next to a bad one.
struct Marker : engine::Behaviour {
  int tagValue = 0;
  void VisitFields(engine::FieldVisitor& v) override { v.Field("tagValue", tagValue); }
};

// Holds at least one field of each kind the tests read. The defaults differ from most values in
// the full template, so a field that is skipped shows up as a failed check.
struct Fielded : engine::Behaviour {
  bool flag = false;
  int count = 0;
  unsigned amount = 0;
  float ratio = 0;
  double precise = 0;
  std::string label = "default";
  engine::Vector2 size{0};
  Vector3 offset{0};
  engine::Quaternion turn{1, 0, 0, 0}, raw{1, 0, 0, 0};
  engine::Color tint, hexTint, hexAlpha;
  Mood mood = Mood::Calm;
  std::vector<int> numbers;
  std::vector<std::string> words;
  std::vector<bool> switches;
  std::vector<Mood> moods;
  Stats stats;
  std::vector<Stats> waves;
  std::vector<std::vector<int>> grid;
  Ref<GameObject> target;
  Ref<engine::Transform> targetTransform;
  Ref<Fielded> peer;
  Ref<Marker> marker;
  std::vector<Ref<GameObject>> group;
  engine::TextAsset* notes = nullptr;
  engine::Template<GameObject> spawn;

  bool awoken = false;
  // Neither the default count nor a value from the files, so it shows whether Awake has run. Like
  // awoken it isn't visited, so a template can't set it.
  int countInAwake = -1;
  void Awake() override {
    awoken = true;
    countInAwake = count;
  }

  // The names given here are the keys used in the templates. Their order matters as well: errors
  // in bad fields are logged in the order of these calls, not in the order of the file.
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("flag", flag);
    v.Field("count", count);
    v.Field("amount", amount);
    v.Field("ratio", ratio);
    v.Field("precise", precise);
    v.Field("label", label);
    v.Field("size", size);
    v.Field("offset", offset);
    v.Field("turn", turn);
    v.Field("raw", raw);
    v.Field("tint", tint);
    v.Field("hexTint", hexTint);
    v.Field("hexAlpha", hexAlpha);
    v.Field("mood", mood);
    v.Field("numbers", numbers);
    v.Field("words", words);
    v.Field("switches", switches);
    v.Field("moods", moods);
    v.Field("stats", stats);
    v.Field("waves", waves);
    v.Field("grid", grid);
    v.Field("target", target);
    v.Field("targetTransform", targetTransform);
    v.Field("peer", peer);
    v.Field("marker", marker);
    v.Field("group", group);
    v.Field("notes", notes);
    v.Field("spawn", spawn);
  }
};

// Runs during static initialization, so the type names are known before the first test builds a
// template. The variables exist to make the calls happen.
const bool markerRegistered = engine::RegisterComponent<Marker>("TplMarker");
const bool fieldedRegistered = engine::RegisterComponent<Fielded>("TplFielded");

class TemplateTest : public EngineTest {
 protected:
  // Every error message logged since the last call, then forgets them.
  V TakeErrors() {
    V out;
    for (const engine::LogEntry& e : log.Entries())
      if (e.level == LogLevel::Error) out.push_back(e.message);
    // Clears entries of all levels, warnings included, so a later Count sees only what was logged
    // after this call.
    log.Clear();
    return out;
  }
};

TEST_F(TemplateTest, ReadsEveryKindOfFieldBeforeAwake) {
  // The text and the small template are written first, because the holder refers to both by path.
  WriteResource("Texts/notes.txt", "some notes");
  WriteTemplate("Spawnable", R"({"root": {"name": "spawned"}})");
  const engine::TemplateAsset* t = WriteTemplate("Holder", R"({"root": {"id": "root", "name": "holder",
      "tag": "Player", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
      "components": [{"type": "TplFielded", "id": "main", "fields": {
        "flag": true, "count": -7, "amount": 42, "ratio": 0.25, "precise": 1.0000001, "label": "hello",
        "size": [1, 2], "offset": [3, 4, 5], "turn": [0, 90, 0], "raw": [0, 0.7071068, 0, 0.7071068],
        "tint": [1, 0.5, 0.25], "hexTint": "#FF8000", "hexAlpha": "#00FF0080",
        "mood": 2, "numbers": [1, 2, 3], "words": ["a", "b"], "switches": [true, false, true], "moods": [1, 0],
        "stats": {"hp": 10, "speed": 1.5, "title": "boss"}, "waves": [{"hp": 1}, {"hp": 2, "title": "second"}],
        "grid": [[1, 2], [3]],
        "target": {"ref": "child"}, "targetTransform": {"ref": "child"}, "peer": {"ref": "other"},
        "marker": {"ref": "child"}, "group": [{"ref": "root"}, {"ref": "child"}, null],
        "notes": "Texts/notes", "spawn": {"template": "Spawnable"}}}],
      "children": [
        {"id": "child", "name": "kid", "components": [{"type": "TplMarker", "fields": {"tagValue": 9}}]},
        {"name": "second", "components": [{"type": "TplFielded", "id": "other", "enabled": false}]}]}})");
  ASSERT_NE(t, nullptr);
  GameObject* root = world.Instantiate(t);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(TakeErrors(), V{});

  EXPECT_EQ(root->name, "holder");
  EXPECT_EQ(root->tag, "Player");
  EXPECT_EQ(root->layer, 3);
  EXPECT_EQ(root->transform()->localPosition(), Vector3(1, 2, 3));
  // Compared with a tolerance, as the angle has gone through a quaternion and back.
  EXPECT_NEAR(root->transform()->localEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(root->transform()->localScale(), Vector3(2));

  auto* f = root->GetComponent<Fielded>();
  ASSERT_NE(f, nullptr);
  // Awake copied the count, so -7 here and not the default 0 proves the order.
  EXPECT_EQ(f->countInAwake, -7) << "fields are read before Awake";
  EXPECT_TRUE(f->flag);
  EXPECT_EQ(f->amount, 42u);
  EXPECT_FLOAT_EQ(f->ratio, 0.25f);
  EXPECT_DOUBLE_EQ(f->precise, 1.0000001);
  EXPECT_EQ(f->label, "hello");
  EXPECT_EQ(f->size, engine::Vector2(1, 2));
  EXPECT_EQ(f->offset, Vector3(3, 4, 5));
  EXPECT_LT(engine::math::Angle(f->turn, engine::math::Euler(0, 90, 0)), 0.01f) << "three numbers are Euler degrees";
  EXPECT_LT(engine::math::Angle(f->raw, engine::math::Euler(0, 90, 0)), 0.01f) << "four are a quaternion x, y, z, w";
  EXPECT_EQ(f->tint, engine::Color(1, 0.5f, 0.25f, 1));
  // Hex digits map to n / 255: 80 is 128, which gives 128 / 255 and not exactly 0.5. Without an
  // alpha pair the colour is opaque.
  EXPECT_EQ(f->hexTint, engine::Color(1, 128 / 255.0f, 0, 1));
  EXPECT_EQ(f->hexAlpha, engine::Color(0, 1, 0, 128 / 255.0f));
  EXPECT_EQ(f->mood, Mood::Sleepy);
  EXPECT_EQ(f->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(f->words, (V{"a", "b"}));
  EXPECT_EQ(f->switches, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(f->moods, (std::vector<Mood>{Mood::Angry, Mood::Calm}));
  EXPECT_EQ(f->stats.hp, 10);
  EXPECT_FLOAT_EQ(f->stats.speed, 1.5f);
  EXPECT_EQ(f->stats.title, "boss");
  ASSERT_EQ(f->waves.size(), 2u);
  EXPECT_EQ(f->waves[1].hp, 2);
  EXPECT_EQ(f->waves[1].title, "second");
  EXPECT_EQ(f->grid, (std::vector<std::vector<int>>{{1, 2}, {3}}));

  GameObject* kid = root->transform()->Find("kid")->gameObject;
  GameObject* second = root->transform()->Find("second")->gameObject;
  EXPECT_EQ(f->target.Get(), kid) << "a GameObject id";
  EXPECT_EQ(f->targetTransform.Get(), kid->transform()) << "a GameObject id read as its Transform";
  EXPECT_EQ(f->peer.Get(), second->GetComponent<Fielded>()) << "a component id";
  EXPECT_EQ(f->marker.Get(), kid->GetComponent<Marker>()) << "a GameObject id read as its component";
  ASSERT_EQ(f->group.size(), 3u);
  EXPECT_EQ(f->group[0].Get(), root);
  EXPECT_EQ(f->group[1].Get(), kid);
  // A null in a list keeps its place as an empty reference, which is why the list still has three
  // entries.
  EXPECT_FALSE(f->group[2]);
  ASSERT_NE(f->notes, nullptr);
  EXPECT_EQ(f->notes->text, "some notes");
  EXPECT_EQ(f->spawn.path, "Spawnable");
  // Compares pointers: loading the same path again has to give the same asset, not a second copy.
  EXPECT_EQ(f->spawn.asset, engine::TemplateAsset::Load("Spawnable"));
  EXPECT_EQ(kid->GetComponent<Marker>()->tagValue, 9);

  Fielded* disabled = second->GetComponent<Fielded>();
  EXPECT_FALSE(disabled->IsEnabled());
  // Disabling holds back neither the creation of the component nor its Awake.
  EXPECT_TRUE(disabled->awoken) << "a disabled component still wakes";
  EXPECT_EQ(disabled->label, "default") << "fields not in the file keep their defaults";

  // The same VisitFields that reads values also describes them, here to a visitor that records
  // names and kinds. A nested struct is listed by its inner fields, a list as one entry.
  engine::FieldLister lister;
  f->VisitFields(lister);
  auto kindOf = [&](const std::string& name) {
    for (const auto& e : lister.entries)
      if (e.name == name) return e.kind;
    // A name that isn't listed gives this word, so the failed comparison says what went wrong.
    return std::string("missing");
  };
  EXPECT_EQ(kindOf("count"), "int");
  EXPECT_EQ(kindOf("tint"), "color");
  EXPECT_EQ(kindOf("stats.hp"), "int");
  EXPECT_EQ(kindOf("waves"), "list");
  EXPECT_EQ(kindOf("peer"), "object");
  EXPECT_EQ(kindOf("notes"), "asset");
  EXPECT_EQ(kindOf("spawn"), "template");
}

TEST_F(TemplateTest, NestedInstancesTakeOverridesAndReferencesIntoThem) {
  // The gun refers to "barrel" by its plain id. Three instances follow, so that id has to be
  // resolved separately inside each.
  WriteTemplate("Turret", R"({"root": {"id": "base", "name": "turret",
      "components": [{"type": "TplFielded", "id": "gun", "fields": {"count": 1, "label": "inner", "target": {"ref": "barrel"}}}],
      "children": [{"id": "barrel", "name": "barrel", "components": [{"type": "TplMarker", "id": "mark", "fields": {"tagValue": 5}}]}]}})");
  // The outer file reaches into an instance with a path of ids, "left/gun" being the gun inside
  // left, while "left" alone is the root of the instance. An override picks its component by inner
  // id or by type, and references inside it are looked up in the outer file.
  const engine::TemplateAsset* fort = WriteTemplate("Fort", R"({"root": {"name": "fort",
      "components": [{"type": "TplFielded", "id": "boss", "fields": {
        "peer": {"ref": "left/gun"}, "target": {"ref": "right/barrel"}, "marker": {"ref": "right/mark"},
        "group": [{"ref": "left"}, {"ref": "right"}]}}],
      "children": [
        {"template": "Turret", "id": "left", "name": "leftTurret", "position": [-1, 0, 0],
         "set": [{"target": "gun", "fields": {"count": 2, "peer": {"ref": "boss"}}}]},
        {"template": "Turret", "id": "right", "position": [1, 0, 0],
         "set": [{"type": "TplFielded", "fields": {"label": "by type"}}, {"target": "mark", "fields": {"tagValue": 6}}]},
        {"template": "Turret", "id": "off", "active": false}]}})");
  GameObject* root = world.Instantiate(fort);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(TakeErrors(), V{});
  ASSERT_EQ(root->ChildCount(), 3u);
  GameObject* left = root->ChildAt(0);
  GameObject* right = root->ChildAt(1);
  GameObject* off = root->ChildAt(2);
  EXPECT_EQ(left->name, "leftTurret");
  // No name is given for this instance, so it keeps the one from the inner template.
  EXPECT_EQ(right->name, "turret");
  EXPECT_EQ(left->transform()->localPosition(), Vector3(-1, 0, 0));

  auto* boss = root->GetComponent<Fielded>();
  auto* leftGun = left->GetComponent<Fielded>();
  auto* rightGun = right->GetComponent<Fielded>();
  ASSERT_TRUE(boss && leftGun && rightGun);
  // Guards the checks below: they would mean little if both instances shared one component.
  EXPECT_NE(leftGun, rightGun);
  EXPECT_EQ(leftGun->count, 2) << "overridden";
  EXPECT_EQ(leftGun->label, "inner") << "kept from the inner template";
  EXPECT_EQ(leftGun->target.Get(), left->ChildAt(0)) << "inner references stay inside their instance";
  EXPECT_EQ(leftGun->peer.Get(), boss) << "overrides reference the outer file";
  EXPECT_EQ(rightGun->count, 1);
  EXPECT_EQ(rightGun->label, "by type");
  EXPECT_EQ(rightGun->target.Get(), right->ChildAt(0));
  EXPECT_EQ(right->ChildAt(0)->GetComponent<Marker>()->tagValue, 6);
  // The override on the right instance must not leak into the left one, which still has the 5 from
  // the template.
  EXPECT_EQ(left->ChildAt(0)->GetComponent<Marker>()->tagValue, 5);

  EXPECT_EQ(boss->peer.Get(), leftGun);
  EXPECT_EQ(boss->target.Get(), right->ChildAt(0));
  EXPECT_EQ(boss->marker.Get(), right->ChildAt(0)->GetComponent<Marker>());
  ASSERT_EQ(boss->group.size(), 2u);
  EXPECT_EQ(boss->group[0].Get(), left);
  EXPECT_EQ(boss->group[1].Get(), right);

  EXPECT_FALSE(off->activeSelf());
  // The component is already there and can be looked up; only its Awake waits until the object is
  // first activated.
  EXPECT_FALSE(off->GetComponent<Fielded>()->awoken) << "an inactive instance is not created yet";
  off->SetActive(true);
  EXPECT_TRUE(off->GetComponent<Fielded>()->awoken);
}

TEST_F(TemplateTest, BadFilesAreLoggedWithTheirNamesAndTheRunGoesOn) {
  struct Case {
    const char* path;
    const char* text;
    bool builds;
    V errors;  // a fragment of each error logged, in order
  };
  const Case cases[] = {
      {"Bad/NotJson", R"({"root": {"name": )", false, {"Template 'Bad/NotJson' is not a valid template file"}},
      {"Bad/NoRoot", R"({"objects": []})", false, {"Template 'Bad/NoRoot' is not a valid template file"}},
      {"Bad/Unknown",
       R"({"root": {"name": "box", "components": [{"type": "Nope"}, {"type": "TplMarker"}]}})",
       true,
       {"Template 'Bad/Unknown', object 'box': unknown component type 'Nope'"}},
      {"Bad/NoType",
       R"({"root": {"name": "box", "components": [{"fields": {}}]}})",
       true,
       {"Template 'Bad/NoType': a component of 'box' has no \"type\""}},
      {"Bad/Kinds",
       R"({"root": {"name": 5, "position": [1, 2], "tag": 3, "layer": 40, "active": "yes"}})",
       true,
       {"\"name\" should be a string", "\"tag\" should be a string", "\"layer\" should be a layer number 0..31",
        "\"position\" should be [x, y, z]", "\"active\" should be true or false"}},
      {"Bad/Fields",
       R"({"root": {"name": "box", "components": [{"type": "TplFielded", "fields": {
          "count": "seven", "offset": [1, 2], "numbers": [1, "x"], "waves": [{"hp": "many"}], "mood": null}}]}})",
       true,
       {"field 'count' should be an integer", "field 'offset' should be [x, y, z]", "field 'mood' should be an integer",
        "field 'numbers[1]' should be an integer", "field 'waves[0].hp' should be an integer"}},
      {"Bad/Refs",
       R"({"root": {"name": "box", "components": [{"type": "TplFielded", "fields": {
          "target": {"ref": "ghost"}, "peer": {"ref": "box"}, "marker": "box", "notes": "Texts/none",
          "spawn": "Nowhere"}}]}})",
       true,
       {"field 'target' names 'ghost', which is not in this file",
        "field 'peer' names 'box', which is not in this file", "field 'marker' should be {\"ref\": \"id\"} or null",
        "names the asset 'Texts/none', which was not found", "names the template 'Nowhere', which was not found"}},
      {"Bad/WrongType",
       R"({"root": {"id": "box", "name": "box", "components": [{"type": "TplFielded", "fields": {"marker": {"ref": "box"}}}]}})",
       true,
       {"field 'marker' names 'box', which is not of the field's type"}},
      {"Bad/Missing",
       R"({"root": {"name": "box", "children": [{"template": "Nowhere"}]}})",
       true,
       {"Template 'Bad/Missing' names the template 'Nowhere', which was not found"}},
      {"Bad/Loop",
       R"({"root": {"name": "loop", "children": [{"template": "Bad/Loop"}]}})",
       true,
       {"Template 'Bad/Loop' includes itself"}},
      {"Bad/Override",
       R"({"root": {"name": "box", "children": [{"template": "Bad/Inner", "set": [{"target": "ghost", "fields": {}},
          {"target": "innerBox", "fields": {}}, {"type": "Nope", "fields": {}}]}]}})",
       true,
       {"an override of 'Bad/Inner' names no component ('ghost')",
        "an override of 'Bad/Inner' names no component ('innerBox')",
        "an override of 'Bad/Inner' names no component ('Nope')"}},
  };
  WriteTemplate("Bad/Inner", R"({"root": {"id": "innerBox", "name": "inner"}})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    TakeErrors();
    const size_t objectsBefore = world.ObjectCount();
    const engine::TemplateAsset* t = WriteTemplate(c.path, c.text);
    GameObject* root = t ? world.Instantiate(t) : nullptr;
    EXPECT_EQ(root != nullptr, c.builds);
    V errors = TakeErrors();
    ASSERT_EQ(errors.size(), c.errors.size()) << ::testing::PrintToString(errors);
    for (size_t i = 0; i < errors.size(); ++i) EXPECT_NE(errors[i].find(c.errors[i]), std::string::npos) << errors[i];
    if (root) { EXPECT_LE(world.ObjectCount() - objectsBefore, 2u) << "no runaway nesting"; }
    Frames(1);
  }
  EXPECT_NE(world.RootObjects()[0]->GetComponent<Marker>(), nullptr) << "known components are still added";
  EXPECT_EQ(world.RootObjects()[2]->name, "GameObject");
}

TEST_F(TemplateTest, AReferenceToARepeatedIdNamesTheLastObjectGivenItHoweverManyIdsTheFieldsName) {
  // Objects o0..o11 with their own ids, then two objects both called "dup". The referring object names some
  // of the others first ("before" of them), then "dup".
  for (int before : {0, 3, 11}) {
    SCOPED_TRACE(before);
    std::string children, group;
    for (int i = 0; i < 12; ++i) {
      const std::string o = "o" + std::to_string(i);
      children += R"({"name": ")" + o + R"(", "id": ")" + o + R"("},)";
      if (i < before) group += R"({"ref": ")" + o + R"("},)";
    }
    const engine::TemplateAsset* t = WriteTemplate(
        "Dup" + std::to_string(before),
        R"({"root": {"name": "root", "children": [)" + children +
            R"({"name": "first dup", "id": "dup"}, {"name": "second dup", "id": "dup"}, {"name": "referrer",
            "components": [{"type": "TplFielded", "fields": {"group": [)" + group + R"({"ref": "dup"}]}}]}]}})");
    GameObject* tree = world.Instantiate(t);
    ASSERT_NE(tree, nullptr);
    const auto& refs = tree->transform()->Find("referrer")->gameObject->GetComponent<Fielded>()->group;
    ASSERT_EQ(refs.size(), static_cast<size_t>(before + 1));
    for (int i = 0; i < before; ++i) EXPECT_EQ(refs[i]->name, "o" + std::to_string(i));
    ASSERT_TRUE(refs.back());
    EXPECT_EQ(refs.back()->name, "second dup");
    world.Destroy(tree);
  }
}

TEST_F(TemplateTest, ComponentsAreAddedByRegisteredName) {
  GameObject* go = world.CreateGameObject("box");
  EXPECT_NE(dynamic_cast<Marker*>(go->AddComponentByName("TplMarker")), nullptr);
  EXPECT_EQ(go->AddComponentByName("Nope"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "Unknown component type 'Nope' on 'box'"), 1);
  struct Settings : engine::DataAsset {};
  // Static, so the type is registered once even if the test is repeated in the same process.
  static const bool registered = engine::RegisterDataAsset<Settings>("TplSettings");
  ASSERT_TRUE(registered);
  // Data assets and components are found through the same registry, so finding a name isn't
  // enough: adding has to refuse a type of the wrong sort.
  EXPECT_EQ(go->AddComponent(*engine::ComponentRegistry::Find("TplSettings")), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "'TplSettings' is a data asset type, not a component"), 1);
  // One component comes with a new object and one from the successful add; the two refused adds
  // leave nothing behind.
  EXPECT_EQ(go->Components().size(), 2u);
}

TEST_F(TemplateTest, InstantiatePlacesTheRootAndKeepsAuthoredActiveFlags) {
  WriteTemplate("Placed", R"({"root": {"name": "placed", "position": [0, 0, 5],
      "components": [{"type": "TplFielded"}], "children": [{"name": "sleeper", "active": false,
      "components": [{"type": "TplFielded"}]}]}})");
  WriteTemplate("Asleep", R"({"root": {"name": "asleep", "active": false, "components": [{"type": "TplFielded"}]}})");
  GameObject* parent = world.CreateGameObject("parent");
  // Moved away from the origin so that world and local positions give different results below.
  parent->transform()->SetPosition({10, 0, 0});

  engine::Template<Fielded> placed = engine::Template<Fielded>::FromPath("Placed");
  // A template typed by component returns that component from the new root, not the object. The
  // position and rotation replace those in the file.
  Fielded* f = engine::Instantiate(placed, Vector3(1, 2, 3), engine::math::Euler(0, 90, 0), parent->transform());
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->transform->parent(), parent->transform());
  // Under a parent at x = 10 this means a local x of -9; had the position been taken as local, the
  // world x would be 11.
  EXPECT_EQ(f->transform->position(), Vector3(1, 2, 3)) << "the position given is a world position";
  EXPECT_NEAR(f->transform->eulerAngles().y, 90, 1e-3);
  EXPECT_TRUE(f->awoken);
  GameObject* sleeper = f->transform->Find("sleeper")->gameObject;
  EXPECT_FALSE(sleeper->activeSelf());
  // Waking the root doesn't wake a child that the file marks inactive.
  EXPECT_FALSE(sleeper->GetComponent<Fielded>()->awoken);

  Fielded* local = engine::Instantiate(placed, parent->transform());
  // The local (0, 0, 5) from the file added to the parent at (10, 0, 0).
  EXPECT_EQ(local->transform->position(), Vector3(10, 0, 5)) << "without a position the template's is local";

  GameObject* asleep = engine::Instantiate(engine::Template<GameObject>::FromPath("Asleep"));
  ASSERT_NE(asleep, nullptr);
  EXPECT_FALSE(asleep->activeSelf());
  EXPECT_FALSE(asleep->GetComponent<Fielded>()->awoken);
  asleep->SetActive(true);
  EXPECT_TRUE(asleep->GetComponent<Fielded>()->awoken);

  // The template exists and its root has a component, just not the type asked for. The result is
  // null with an error, as it is for a path that isn't found below.
  EXPECT_EQ(engine::Instantiate(engine::Template<Marker>::FromPath("Placed")), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "Template 'Placed' has no component of the expected type at its root"), 1);
  EXPECT_EQ(engine::Instantiate(engine::Template<Fielded>::FromPath("Absent")), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "template 'Absent' is not set or was not found"), 1);
}

TEST_F(TemplateTest, LoadSceneReplacesTheSceneButKeepsPersistentObjects) {
  WriteResource("Scenes/Level.scene.json", R"({"roots": [
      {"name": "ground", "components": [{"type": "TestProbe"}]},
      {"name": "hidden", "active": false, "components": [{"type": "TestProbe"}]},
      {"name": "sky", "components": [{"type": "TestProbe"}]}]})");
  GameObject* keeper = world.CreateGameObject("keeper");
  // Marks the object to survive the scene change; "old" has no such mark and is destroyed.
  keeper->persistent = true;
  keeper->AddComponent<Probe>();
  world.CreateGameObject("old")->AddComponent<Probe>();
  // Discards the calls made while the two objects were set up, so the list below begins with the
  // scene change.
  TakeCalls();

  EXPECT_TRUE(world.LoadScene("Scenes/Level"));
  // The old scene is torn down completely before the first new object wakes, and the new ones wake
  // in file order. The keeper records nothing, nor does "hidden", which is inactive.
  EXPECT_EQ(TakeCalls(),
            (V{"old.OnDisable", "old.OnDestroy", "ground.Awake", "ground.OnEnable", "sky.Awake", "sky.OnEnable"}));
  std::vector<std::string> names;
  for (GameObject* r : world.RootObjects()) names.push_back(r->name);
  EXPECT_EQ(names, (V{"keeper", "ground", "hidden", "sky"}));

  EXPECT_FALSE(world.LoadScene("Scenes/Missing"));
  EXPECT_EQ(log.Count(LogLevel::Error, "Scene 'Scenes/Missing' not found; keeping the current scene"), 1);
  // A failed load must come before any teardown: the keeper and the three roots of the level are
  // all still there.
  EXPECT_EQ(world.RootObjects().size(), 4u);
  Frames(1);
}

}  // namespace
}  // namespace enginetest
