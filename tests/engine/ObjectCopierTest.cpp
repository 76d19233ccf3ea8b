// Copies of live objects: fields as they are now, references remapped into the copy, placement, creation
// hooks inside the call, renderers' own materials, refused originals.
#include "tests/engine/EngineFixture.h"

#include "engine/FieldVisitor.h"
#include "engine/ObjectCopier.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Scene/Material.h"
#include "engine/Scene/MeshRenderer.h"
#include "engine/Scene/SkinnedMeshRenderer.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

// A plain struct, not a component: its own VisitFields is what lets the waves list in Spark be
// handled element by element.
struct Wave {
  int hp = 0;
  std::string title;
  void VisitFields(engine::FieldVisitor& v) {
    v.Field("hp", hp);
    v.Field("title", title);
  }
};

// An effect's script: every kind of field, references into its own tree and out of it.
struct Spark : engine::Behaviour {
  float size = 1;
  std::string label;
  engine::Color tint;
  Quaternion turn{1, 0, 0, 0};
  std::vector<std::vector<int>> grid;
  std::vector<Wave> waves;
  Ref<GameObject> tip;
  Ref<engine::Transform> anchor;
  Ref<Spark> partner;
  std::vector<Ref<GameObject>> group;
  engine::Template<GameObject> spawn;
  // Only Awake writes this, so it shows what size was when the hook ran; -1 means it has not run.
  int sizeInAwake = -1;  // not a field

  void Awake() override { sizeInAwake = static_cast<int>(size); }
  // Fields are loaded under the names given here, so they must match the JSON keys in SpawnEffect.
  // A new field left out of this list would keep its default.
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("size", size);
    v.Field("label", label);
    v.Field("tint", tint);
    v.Field("turn", turn);
    v.Field("grid", grid);
    v.Field("waves", waves);
    v.Field("tip", tip);
    v.Field("anchor", anchor);
    v.Field("partner", partner);
    v.Field("group", group);
    v.Field("spawn", spawn);
  }
};
// Runs during static initialisation, before the tests, so the type name CopySpark is known when
// the JSON in SpawnEffect asks for it.
const bool sparkRegistered = engine::RegisterComponent<Spark>("CopySpark");

struct Unlisted : engine::Behaviour {};  // not registered

class ObjectCopierTest : public EngineTest {
 protected:
  // A spawned effect: root "Fx" with a Spark, a child "Tip" with a second Spark, and an outside target.
  GameObject* SpawnEffect() {
    WriteTemplate("Puff", R"({"root": {"name": "Puff"}})");
    // References run both ways: main on the root points at tipSpark on the child, whose partner
    // points back at main, and group holds the root itself. Neither Spark can be remapped before
    // the other's copy exists. The disabled Spark on Tip and the inactive Sleeper add both kinds
    // of off state, which a copy has to keep.
    const engine::TemplateAsset* t = WriteTemplate("Fx", R"({"root": {"id": "fx", "name": "Fx", "tag": "Effect",
      "layer": 4, "components": [{"type": "CopySpark", "id": "main", "fields": {"size": 3, "label": "ice",
        "tint": "#80C0FF", "turn": [0, 45, 0], "grid": [[1, 2], [3]], "waves": [{"hp": 1}, {"hp": 2, "title": "b"}],
        "tip": {"ref": "tip"}, "anchor": {"ref": "tip"}, "partner": {"ref": "tipSpark"},
        "group": [{"ref": "fx"}, {"ref": "tip"}], "spawn": "Puff"}}],
      "children": [{"id": "tip", "name": "Tip", "position": [0, 1, 0],
        "components": [{"type": "CopySpark", "id": "tipSpark", "enabled": false, "fields": {"partner": {"ref": "main"}}}]},
        {"name": "Sleeper", "active": false, "components": [{"type": "TestProbe"}]}]}})");
    return world.Instantiate(t);
  }
};

TEST_F(ObjectCopierTest, FieldsAsTheyAreNowWithReferencesIntoTheCopyAndOutOfItKept) {
  GameObject* fx = SpawnEffect();
  ASSERT_NE(fx, nullptr);
  GameObject* outside = world.CreateGameObject("Enemy");
  auto* spark = fx->GetComponent<Spark>();
  spark->size = 5;  // live values, not the template's
  spark->waves[1].hp = 20;
  // Enemy lies outside Fx's tree and has no counterpart in the copy, so this third entry must
  // still name Enemy itself afterwards.
  spark->group.push_back(outside);

  GameObject* copy = engine::Instantiate(fx);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, fx);
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
  EXPECT_EQ(copy->name, "Fx");
  EXPECT_EQ(copy->tag, "Effect");
  EXPECT_EQ(copy->layer, 4);

  auto* c = copy->GetComponent<Spark>();
  ASSERT_NE(c, nullptr);
  // The original's Awake ran before size was raised from 3 to 5, so a 5 here comes from the copy's
  // own hook, run after its fields were filled in.
  EXPECT_EQ(c->sizeInAwake, 5) << "fields are set before the creation hook";
  EXPECT_EQ(c->label, "ice");
  EXPECT_EQ(c->tint, spark->tint);
  EXPECT_EQ(c->turn, spark->turn);
  EXPECT_EQ(c->grid, (std::vector<std::vector<int>>{{1, 2}, {3}}));
  ASSERT_EQ(c->waves.size(), 2u);
  EXPECT_EQ(c->waves[1].hp, 20);
  EXPECT_EQ(c->waves[1].title, "b");
  EXPECT_EQ(c->spawn.asset, spark->spawn.asset) << "templates are shared";
  EXPECT_EQ(c->spawn.path, "Puff");

  GameObject* tip = copy->transform()->Find("Tip")->gameObject;
  EXPECT_NE(tip, fx->transform()->Find("Tip")->gameObject);
  // Pointers are compared because the original has a Tip with a Spark too: a reference left
  // unmapped would still look valid but lead into the wrong tree.
  EXPECT_EQ(c->tip.Get(), tip);
  EXPECT_EQ(c->anchor.Get(), tip->transform());
  EXPECT_EQ(c->partner.Get(), tip->GetComponent<Spark>());
  EXPECT_EQ(tip->GetComponent<Spark>()->partner.Get(), c) << "a reference back to the root lands on the copy";
  ASSERT_EQ(c->group.size(), 3u);
  EXPECT_EQ(c->group[0].Get(), copy);
  EXPECT_EQ(c->group[1].Get(), tip);
  EXPECT_EQ(c->group[2].Get(), outside) << "a reference out of the tree is kept";
  EXPECT_FALSE(tip->GetComponent<Spark>()->IsEnabled());
  EXPECT_EQ(tip->transform()->localPosition(), Vector3(0, 1, 0));

  // The two live apart.
  c->waves.clear();
  EXPECT_EQ(spark->waves.size(), 2u);
  world.Destroy(fx);
  Frames(1);
  EXPECT_TRUE(c->tip);
  EXPECT_EQ(c->partner.Get(), tip->GetComponent<Spark>());
}

TEST_F(ObjectCopierTest, CreationHooksRunInsideTheCallAndTheFirstFrameHookLater) {
  GameObject* fx = SpawnEffect();
  fx->AddComponent<Probe>();
  fx->name = "Ice";
  // This frame gets the original's Start over with, and TakeCalls then empties the record.
  // Original and copy are both named Ice, so without this the lists below could not tell whose
  // hooks they show.
  Frames(1);
  TakeCalls();

  GameObject* copy = engine::Instantiate(fx);
  ASSERT_NE(copy, nullptr);
  // The inactive child is copied inactive: its probe waits for its activation.
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Ice.Awake", "Ice.OnEnable"}));
  GameObject* sleeper = copy->transform()->Find("Sleeper")->gameObject;
  EXPECT_FALSE(sleeper->activeSelf());
  Frames(1);
  // The per-frame hooks are left out because both Ice probes run them. The original had its Start
  // in the earlier frame, so the one seen here is the copy's.
  EXPECT_EQ(TakeCallsExcept({"FixedUpdate", "Update", "LateUpdate"}), (std::vector<std::string>{"Ice.Start"}));
  sleeper->SetActive(true);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Sleeper.Awake", "Sleeper.OnEnable"}));

  // An inactive original gives an inactive copy, woken by its activation.
  fx->SetActive(false);
  TakeCalls();
  GameObject* asleep = engine::Instantiate(fx);
  EXPECT_FALSE(asleep->activeSelf());
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{});
  asleep->SetActive(true);
  // Sleeper is missing from this list because only the first copy's Sleeper was activated. The one
  // under fx never was, so its copy stays inactive under an active root.
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Ice.Awake", "Ice.OnEnable"}));
}

// Trash is at x = 10 with scale 2 and Fx at local (1, 2, 3) with scale 1.5, so Fx's world position
// is (10 + 2, 4, 6) = (12, 4, 6) and its world scale 3. Under Caster, at (0, 0, -5) with scale 1,
// the same local values give (1, 2, -2) and 1.5.
TEST_F(ObjectCopierTest, PlacementOfTheCopysRoot) {
  GameObject* trash = world.CreateGameObject("Trash");
  trash->transform()->SetPosition({10, 0, 0});
  trash->transform()->SetLocalScale(Vector3(2));
  GameObject* fx = world.CreateGameObject("Fx", trash->transform());
  fx->transform()->SetLocalPosition({1, 2, 3});
  fx->transform()->SetLocalScale(Vector3(1.5f));
  fx->transform()->SetLocalEulerAngles({0, 90, 0});
  GameObject* caster = world.CreateGameObject("Caster");
  caster->transform()->SetPosition({0, 0, -5});

  struct Case {
    const char* what;
    Transform* parent;
    bool placed;
    Vector3 position, scale;
  };
  const Vector3 at{4, 4, 4};
  const Case cases[] = {
      {"no parent: the original's world pose and size", nullptr, false, {12, 4, 6}, Vector3(3)},
      {"a parent: the original's local values", caster->transform(), false, {1, 2, -2}, Vector3(1.5f)},
      {"a position given: world", caster->transform(), true, at, Vector3(1.5f)},
  };
  for (const Case& k : cases) {
    // A position comes together with a rotation, here the identity, which replaces Fx's 90
    // degrees; the local scale of 1.5 is kept. The position is a world one even under a parent:
    // taken as local to Caster it would end up at (4, 4, -1).
    GameObject* copy = k.placed ? engine::Instantiate(fx, at, Quaternion(1, 0, 0, 0), k.parent)
                                : engine::Instantiate(fx, k.parent);
    ASSERT_NE(copy, nullptr) << k.what;
    EXPECT_EQ(copy->transform()->parent(), k.parent) << k.what;
    EXPECT_NEAR(glm::distance(copy->transform()->position(), k.position), 0.0f, 1e-4f) << k.what;
    EXPECT_NEAR(glm::distance(copy->transform()->lossyScale(), k.scale), 0.0f, 1e-4f) << k.what;
    EXPECT_NEAR(copy->transform()->eulerAngles().y, k.placed ? 0.0f : 90.0f, 1e-3f) << k.what;
  }
}

// A skill's second copy of a spawned effect: no parent, the same place and size, playing by itself.
TEST_F(ObjectCopierTest, ASpawnedParticleEffectsCopyPlaysByItself) {
  GameObject* trash = world.CreateGameObject("Trash");
  trash->transform()->SetLocalScale(Vector3(2));
  GameObject* ice = world.CreateGameObject("SpeedPower", trash->transform());
  ice->transform()->SetPosition({3, 2, 1});
  // The parent's 2 and this 0.5 make a world scale of 1, so a copy without a parent must have a
  // local scale of 1, not 0.5. Powers of two multiply exactly, which allows the exact comparison
  // below.
  ice->transform()->SetLocalScale(Vector3(0.5f));
  auto* sparks = ice->AddComponent<engine::ParticleSystem>();
  sparks->startColor = engine::Color(0.5f, 0.8f, 1, 1);
  sparks->colorOverLifetime.SetKeys({{0, engine::Color(1, 1, 1)}, {1, engine::Color(0, 0, 1)}}, {{0, 1}, {1, 0}});
  sparks->maxParticles = 40;
  // At 0.02 s a frame and ten particles a second this emits about two, so the original has
  // particles in flight that the copy must not take over.
  Frames(10);

  GameObject* copy = engine::Instantiate(ice);
  auto* copied = copy->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copy->transform()->parent(), nullptr);
  EXPECT_EQ(copy->transform()->position(), Vector3(3, 2, 1));
  EXPECT_EQ(copy->transform()->lossyScale(), Vector3(1));
  EXPECT_TRUE(copied->isPlaying());
  EXPECT_EQ(copied->startColor, sparks->startColor);
  EXPECT_EQ(copied->maxParticles, 40);
  EXPECT_EQ(copied->colorOverLifetime.Evaluate(1), engine::Color(0, 0, 1, 0));
  EXPECT_TRUE(copied->Particles().empty()) << "particles in flight stay with the original";
  Frames(25);  // half a second at ten a second
  EXPECT_GE(copied->Particles().size(), 4u);
}

TEST_F(ObjectCopierTest, RenderersKeepTheirLookAndTheirOwnCopiesApart) {
  WriteResource("Mat/Skin.asset.json", R"({"type": "Material", "fields": {"color": "#00FF00"}})");
  engine::Material* skinAsset = engine::Resources::Load<engine::Material>("Mat/Skin");
  ASSERT_NE(skinAsset, nullptr);
  GameObject* enemy = world.CreateGameObject("Enemy");
  auto* skin = enemy->AddComponent<engine::SkinnedMeshRenderer>();
  skin->SetMaterials({skinAsset, skinAsset});
  GameObject* body = world.CreateGameObject("Body", enemy->transform());
  auto* piece = body->AddComponent<engine::MeshRenderer>();
  // With slot 0, Body draws the first material of the skinned renderer on its parent. The copied
  // piece therefore has to find the copied skin, or it would go on showing the original's tint.
  piece->slot = 0;
  auto* prop = world.CreateGameObject("Prop", enemy->transform())->AddComponent<engine::MeshRenderer>();
  prop->SetSharedMaterial(skinAsset);
  // material() gives the renderer a material of its own, so the tint does not reach skinAsset,
  // which is still green at the end.
  skin->material()->color = engine::Color(1, 0, 0);  // tinted
  prop->material()->color = engine::Color(0, 0, 1);

  GameObject* copy = engine::Instantiate(enemy);
  auto* copySkin = copy->GetComponent<engine::SkinnedMeshRenderer>();
  auto* copyPiece = copy->transform()->Find("Body")->gameObject->GetComponent<engine::MeshRenderer>();
  auto* copyProp = copy->transform()->Find("Prop")->gameObject->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(copyPiece->slot, 0);
  EXPECT_EQ(copyPiece->DrawnMaterial().color, engine::Color(1, 0, 0));
  EXPECT_EQ(copyPiece->Skin(), copySkin);
  EXPECT_EQ(copySkin->sharedMaterials(), skin->sharedMaterials());
  EXPECT_EQ(copyProp->DrawnMaterial().color, engine::Color(0, 0, 1));
  EXPECT_EQ(copyProp->sharedMaterial(), skinAsset);

  copySkin->material()->color = engine::Color(1, 1, 0);
  copyProp->material()->color = engine::Color(1, 1, 1);
  EXPECT_EQ(piece->DrawnMaterial().color, engine::Color(1, 0, 0));
  EXPECT_EQ(prop->DrawnMaterial().color, engine::Color(0, 0, 1));
  world.Destroy(enemy);
  Frames(1);
  EXPECT_EQ(copyPiece->DrawnMaterial().color, engine::Color(1, 1, 0)) << "the copy's materials are its own";
  EXPECT_EQ(skinAsset->color, engine::Color(0, 1, 0));
}

TEST_F(ObjectCopierTest, TypedCopiesStrayComponentsAndRefusedOriginals) {
  GameObject* fx = SpawnEffect();
  fx->AddComponent<Unlisted>();
  // Unlisted now sits between the two Sparks on the root and is dropped from the copy. Matching
  // components by their position among all of them would be off by one there, so the label is
  // checked.
  auto* second = fx->AddComponent<Spark>();
  second->label = "second";

  // A component's copy is the copy's component of the same place.
  Spark* copied = engine::Instantiate(second, Vector3(0, 5, 0), Quaternion(1, 0, 0, 0));
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, second);
  EXPECT_EQ(copied->label, "second");
  EXPECT_EQ(copied->gameObject->GetComponents<Spark>().size(), 2u);
  EXPECT_EQ(copied->gameObject->GetComponent<Unlisted>(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning, "not registered cannot be copied"), 1);

  // A copy placed inside its original copies the original once.
  GameObject* tip = fx->transform()->Find("Tip")->gameObject;
  // The new parent is part of the tree being copied. If the copy were attached while the
  // original's children were still being read, it would turn up under Tip and be copied again; a
  // childless Tip in the result rules that out.
  GameObject* inside = engine::Instantiate(fx, tip->transform());
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->transform()->parent(), tip->transform());
  EXPECT_EQ(inside->transform()->Find("Tip")->childCount(), 0);

  world.DestroyImmediate(fx);
  // Clears the earlier warnings, so the count below covers just the two calls that follow: one
  // refusal for the destroyed original, one for null.
  log.Clear();
  EXPECT_EQ(engine::Instantiate(fx), nullptr);
  EXPECT_EQ(engine::Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "nothing copied"), 2);
}

}  // namespace
}  // namespace enginetest
