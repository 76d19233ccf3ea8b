/*
 * Checks the table that maps effect and sprite names to assets, and the spawning and tinting of
 * effects. Lookups and colours run in a bare test world with small templates made from text, where
 * asset pointers and colours can be compared exactly. Spawning runs in the shipped main scene,
 * because copies are parented under the game's current trash object and a level reset replaces
 * that object. Handles rather than raw pointers follow the copies there, since effects are
 * destroyed by themselves or along with the trash.
 */
#include "game/Tools/FxTools.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Particles/ParticleSystem.h"
#include "engine/World.h"
#include "game/Game.h"
#include "game/GameSession.h"
#include "support/TestKit.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Template;
using engine::Vector3;
using game::FxTools;

const engine::Quaternion kIdentity(1, 0, 0, 0);

// The caller owns the asset and must keep it while a template refers to it. A root with a name is
// enough, because the lookups are compared by asset pointer and nothing is spawned from it.
std::unique_ptr<engine::TemplateAsset> Effect(const std::string& name) {
  return engine::TemplateAsset::FromText(R"({"root": {"name": ")" + name + R"("}})", "Test/" + name);
}

TEST(FxTools, LookupsTakeTheFirstRecordWithTheExactName) {
  testkit::TestWorld w;
  auto first = Effect("First"), second = Effect("Second"), money = Effect("Money");
  FxTools* fx = w.world->CreateGameObject("FxTools")->AddComponent<FxTools>();
  // The two "Poof" records hold different assets, which tells the one that won. "PoofMoney" begins
  // with the same letters and shows that whole names are compared.
  fx->templates = {{"Poof", Template<GameObject>(first.get())},
                   {"Poof", Template<GameObject>(second.get())},
                   {"PoofMoney", Template<GameObject>(money.get())},
                   {"Blank", {}},
                   {"Blank", Template<GameObject>(second.get())}};
  fx->sprites = {{"Coin", "Sprites/Coin1"}, {"Coin", "Sprites/Coin2"}};
  struct Case {
    const char* name;
    const engine::TemplateAsset* expected;
  };
  const Case cases[] = {
      {"Poof", first.get()}, {"PoofMoney", money.get()}, {"poof", nullptr},
      {"Poof ", nullptr},    {"", nullptr},              {"Blank", nullptr},  // an empty first record shadows
  };
  for (const Case& c : cases) EXPECT_EQ(fx->GetTemplate(c.name).asset, c.expected) << "'" << c.name << "'";
  EXPECT_EQ(fx->GetSprite("Coin"), "Sprites/Coin1");
  // A name that is not in the table gives an empty string, and case counts here as well.
  EXPECT_EQ(fx->GetSprite("coin"), "");

  // Nothing is cached: a change of the table counts at the next call.
  fx->templates[0].name = "Old";
  // With the first record renamed, the search runs on to the second "Poof".
  EXPECT_EQ(fx->GetTemplate("Poof").asset, second.get());
}

// The shipped main scene and effects, with the game on its home screen.
class GameScene {
 public:
  GameScene() {
    EXPECT_TRUE(session.Start());
    session.Step();
  }
  game::Game* game() const { return game::QBBehaviour::GAME.Get(); }
  FxTools* fx() const { return game()->fxTool.Get(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) session.Step();
  }

  // Flags and log capture are built before the session, so errors logged during its start are
  // counted too.
  testkit::BuildFlags flags;
  engine::LogCapture logs;
  game::GameSession session{game::SessionOptions{.seed = 3}};
};

TEST(FxTools, EveryEffectTheGameSpawnsIsAParticleTemplateInTheShippedTable) {
  GameScene scene;
  ASSERT_NE(scene.fx(), nullptr);
  const char* names[] = {"Poof", "PoofMoney", "RedHitImpact", "SlashRed", "JumpImpact", "SimpleHit", "Laser",
                         "ForcePower", "SpeedPower", "LifePower", "ForceLifePower", "ForceSpeedPower",
                         "SpeedLifePower", "PlaceboDinoPower", "ForcePowerExplosion", "ForceSpeedPowerExplosion",
                         "SpeedLifePowerExplosion", "ForceLifePowerExplosion"};
  for (const char* name : names) {
    GameObject* copy = scene.fx()->PlayNGetVfx(name, Vector3(0), kIdentity, 1);
    ASSERT_NE(copy, nullptr) << name;
    // The emitter may sit on a child of the effect's root, so the whole copy is searched.
    EXPECT_NE(copy->GetComponentInChildren<ParticleSystem>(), nullptr) << name;
  }
  EXPECT_EQ(scene.logs.Count(engine::LogLevel::Error, ""), 0);
}

TEST(FxTools, SpawnsUnderTheTrashAtThePositionWithTheSizeAndEndsByItself) {
  GameScene scene;
  engine::Transform* trash = scene.game()->trash.Get();
  ASSERT_NE(trash, nullptr);
  const Vector3 p(3, 1, -2);

  // A handle is needed because the effect destroys itself later in the test; a raw pointer would
  // dangle at the final check.
  engine::Ref<GameObject> poof = scene.fx()->PlayNGetVfx("Poof", p, kIdentity, 2);
  ASSERT_TRUE(poof);
  EXPECT_EQ(poof->transform()->parent(), trash);
  EXPECT_LT(glm::length(poof->transform()->position() - p), 1e-5f);
  EXPECT_EQ(poof->transform()->localScale(), Vector3(2, 2, 2));
  ParticleSystem* ps = poof->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_TRUE(ps->isPlaying());  // no play call: it starts by itself
  scene.Step();
  EXPECT_GT(ps->particleCount(), 0);
  scene.Step(120);
  EXPECT_FALSE(poof) << "the shipped puff destroys itself when it finishes";

  // An unknown name (case counts) spawns nothing and says which name.
  const size_t children = trash->Children().size();
  // The children were counted after the puff had gone, so an equal count means that neither failed
  // call added an object. Both ways of spawning log an error that quotes the name.
  EXPECT_EQ(scene.fx()->PlayNGetVfx("poof", p, kIdentity, 1), nullptr);
  scene.fx()->GetNPlayVfx("Nothing", p, kIdentity, 1);
  EXPECT_EQ(trash->Children().size(), children);
  EXPECT_EQ(scene.logs.Count(engine::LogLevel::Error, "'poof'"), 1);
  EXPECT_EQ(scene.logs.Count(engine::LogLevel::Error, "'Nothing'"), 1);
}

TEST(FxTools, ALevelResetRemovesEffectsAndNewOnesGoUnderTheNewTrash) {
  GameScene scene;
  game::Game* game = scene.game();
  game->SetState(game::Game::States::Playing);
  engine::Ref<engine::Transform> oldTrash = game->trash;
  // A looping effect does not end by itself, so its disappearance further down can be put down to
  // the reset.
  engine::Ref<GameObject> aura = scene.fx()->PlayNGetVfx("ForcePower", Vector3(0), kIdentity, 1);  // looping
  scene.Step(30);
  ASSERT_TRUE(aura);

  game->Lose();  // the end of the level rebuilds the map under a new "Trash"
  // Spawned in the same frame as the loss, before any step: the game already points at the new
  // trash, and the effect must not land under the old one, which is about to go.
  GameObject* next = scene.fx()->PlayNGetVfx("ForcePower", Vector3(0), kIdentity, 1);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->transform()->parent(), game->trash.Get());
  EXPECT_NE(game->trash.Get(), oldTrash.Get());
  // The old trash and the effects under it are gone by the end of this frame.
  scene.Step();
  EXPECT_FALSE(oldTrash);
  EXPECT_FALSE(aura);
}

// A root emitter that starts white (half transparent), a red child and an inactive red child.
constexpr const char* kTintable = R"({"root": {"name": "Tintable",
  "components": [{"type": "ParticleSystem", "fields": {"startColor": [1, 1, 1, 0.5],
    "colorOverLifetime": {"colorKeys": [{"t": 0, "c": [1, 1, 1]}, {"t": 0.4, "c": [0, 1, 0]}, {"t": 1, "c": [0, 0, 0]}],
                          "alphaKeys": [{"t": 0, "a": 1}, {"t": 1, "a": 0}]}}}],
  "children": [
    {"name": "Red", "components": [{"type": "ParticleSystem", "fields": {"startColor": [1, 0, 0, 0.8]}}]},
    {"name": "Off", "active": false, "components": [{"type": "ParticleSystem", "fields": {"startColor": [1, 0, 0, 1]}}]}]}})";

// Pointers to the three emitters of one copy, valid as long as that copy lives. The child names
// must match those in the template text, as the result of Find is followed unchecked; it also
// finds the inactive child.
struct Tintable {
  ParticleSystem* root;
  ParticleSystem* red;
  ParticleSystem* off;
  explicit Tintable(GameObject* go)
      : root(go->GetComponent<ParticleSystem>()),
        red(go->transform()->Find("Red")->GetComponent<ParticleSystem>()),
        off(go->transform()->Find("Off")->GetComponent<ParticleSystem>()) {}
};

TEST(FxTools, SetColorAllKeepsWhiteStartsAndRecoloursEveryGradientKey) {
  testkit::TestWorld w;
  auto asset = engine::TemplateAsset::FromText(kTintable, "Test/Tintable");
  GameObject* go = w.world->Instantiate(asset.get());
  Tintable t(go);
  // The alpha of 0.25 differs from the start alphas 0.5, 0.8 and 1, so an alpha copied by mistake
  // would show.
  const Color blue(0, 0.5f, 1, 0.25f);

  FxTools::SetColorAll(go, blue);
  EXPECT_EQ(t.root->startColor, Color(1, 1, 1, 0.5f)) << "a white start stays white";
  EXPECT_EQ(t.red->startColor, Color(0, 0.5f, 1, 0.8f)) << "red, green and blue replaced, alpha kept";
  EXPECT_EQ(t.off->startColor, Color(1, 0, 0, 1)) << "inactive children are left alone";
  const auto& keys = t.root->colorOverLifetime.colorKeys();
  ASSERT_EQ(keys.size(), 3u);
  const float times[] = {0, 0.4f, 1};
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].time, times[i]);
    EXPECT_EQ(keys[i].color, blue);
  }
  ASSERT_EQ(t.root->colorOverLifetime.alphaKeys().size(), 2u);
  EXPECT_EQ(t.root->colorOverLifetime.alphaKeys()[1].alpha, 0);
  // Halfway between the alpha keys 1 and 0 the alpha is 0.5, and all colour keys are the same
  // blue. The 0.25 stored in those keys plays no part in the result.
  EXPECT_EQ(t.root->colorOverLifetime.Evaluate(0.5f), Color(0, 0.5f, 1, 0.5f));
}

TEST(FxTools, PlayVfxWithColorTintsEveryActiveEmitterOfTheCopy) {
  testkit::TestWorld w;
  auto asset = engine::TemplateAsset::FromText(kTintable, "Test/Tintable");
  FxTools* fx = w.world->CreateGameObject("FxTools")->AddComponent<FxTools>();
  fx->PlayVfxWithColor(Template<GameObject>(asset.get()), Vector3(1, 2, 3), kIdentity, 1, Color(0, 1, 0, 0.1f));
  GameObject* copy = nullptr;
  // The copy is not handed back here, so it is looked up by the template's root name among the
  // world's root objects.
  for (GameObject* root : w.world->RootObjects())
    if (root->name == "Tintable") copy = root;
  ASSERT_NE(copy, nullptr) << "with no game, effects go to the scene root";
  Tintable t(copy);
  // Unlike SetColorAll, this call tints a white start as well. Both active emitters keep their own
  // alpha, 0.5 and 0.8, and the 0.1 of the given colour is ignored.
  EXPECT_EQ(t.root->startColor, Color(0, 1, 0, 0.5f));
  EXPECT_EQ(t.red->startColor, Color(0, 1, 0, 0.8f));
  EXPECT_EQ(t.off->startColor, Color(1, 0, 0, 1));
}

}  // namespace
