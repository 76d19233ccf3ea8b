// The shipped fighters' models and animators, through the engine alone: every creature and enemy template
// is built without its game components, with a recorder of the hit events in their place.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Animation/Animator.h"
#include "engine/ComponentRegistry.h"
#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "engine/Scene/MeshRenderer.h"
#include "engine/Scene/SkinnedMeshRenderer.h"
#include "engine/TemplateAsset.h"
#include "engine/World.h"

namespace {

namespace fs = std::filesystem;
using engine::Animator;

// Takes every hit event the fighters' clips raise.
struct HitRecorder : engine::Behaviour {
  std::vector<int> punches;        // factors
  // A multiset keeps repeats, so a looping clip that raises the same effect twice leaves two
  // entries. The tests only ask whether it is empty and which names occur.
  std::multiset<std::string> effects;
  void PunchDamage(int factor) { punches.push_back(factor); }
  void FxRedHitImpact() { effects.insert("FxRedHitImpact"); }
  void FxSlashRed() { effects.insert("FxSlashRed"); }
  void FxJumpImpact() { effects.insert("FxJumpImpact"); }
  void FxSimpleImpact() { effects.insert("FxSimpleImpact"); }
  void FxLaserImpact() { effects.insert("FxLaserImpact"); }
};
// The initializer registers everything during static initialization, before a test body runs. The
// chain of && stops at the first false result, which would leave the later events unregistered.
// The component name must match the "type" string that ShippedFighters writes into the templates.
const bool registered =
    engine::RegisterComponent<HitRecorder>("HitRecorderForFighterContent") &&
    engine::RegisterAnimationEvent<HitRecorder>("PunchDamage", &HitRecorder::PunchDamage) &&
    engine::RegisterAnimationEvent<HitRecorder>("FxRedHitImpact", &HitRecorder::FxRedHitImpact) &&
    engine::RegisterAnimationEvent<HitRecorder>("FxSlashRed", &HitRecorder::FxSlashRed) &&
    engine::RegisterAnimationEvent<HitRecorder>("FxJumpImpact", &HitRecorder::FxJumpImpact) &&
    engine::RegisterAnimationEvent<HitRecorder>("FxSimpleImpact", &HitRecorder::FxSimpleImpact) &&
    engine::RegisterAnimationEvent<HitRecorder>("FxLaserImpact", &HitRecorder::FxLaserImpact);

struct Fighter {
  std::string path;  // resource path of the template
  // Owned here, while instances are made from the raw pointer, so the list has to outlive each
  // Instantiate call.
  std::unique_ptr<engine::TemplateAsset> model;  // the template with the recorder at its root
  std::string controller;
};

// Every creature (the fetuses aside) and enemy template, with the root's game components left out.
std::vector<Fighter> ShippedFighters() {
  std::vector<Fighter> out;
  for (const char* folder : {"Creatures", "Enemies"})
    for (const auto& entry : fs::directory_iterator(engine::Resources::Root() / folder)) {
      const std::string file = entry.path().filename().string();
      // Cuts at the first dot, so "Robot.a.b" gives "Robot"; a name without a dot is kept whole,
      // because substr accepts npos as a length.
      const std::string name = file.substr(0, file.find('.'));
      if (name.rfind("Fetus", 0) == 0) continue;
      nlohmann::json doc = nlohmann::json::parse(std::ifstream(entry.path()));
      // The nested braces make an array holding one object with the key "type", so the recorder
      // comes before the Animator at the root.
      nlohmann::json kept = nlohmann::json::array({{{"type", "HitRecorderForFighterContent"}}});
      std::string controller;
      // Only the root's component list is filtered. Components on child objects, such as the
      // renderers, stay as shipped.
      for (const auto& c : doc["root"]["components"])
        if (c["type"] == "Animator") {
          kept.push_back(c);
          controller = c["fields"]["controller"];
        }
      // Replaced after the loop, since the loop iterates over this very array and assigning inside
      // it would invalidate the iterators.
      doc["root"]["components"] = kept;
      const std::string path = std::string(folder) + "/" + name;
      out.push_back({path, engine::TemplateAsset::FromText(doc.dump(), path), controller});
    }
  // Directory iteration has no specified order; sorting by path keeps the order of fighters and of
  // failure messages the same on every machine.
  std::sort(out.begin(), out.end(), [](const Fighter& a, const Fighter& b) { return a.path < b.path; });
  return out;
}

class FighterContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<engine::World>();
    engine::World::SetCurrent(world.get());
    fighters = ShippedFighters();
    // The exact count guards the loops below, which would pass without checking anything if the
    // list were empty. A fatal failure in SetUp also keeps the test body from running. Adding or
    // removing a template means changing this number.
    ASSERT_EQ(fighters.size(), 24u);  // twenty creatures, four enemy kinds
  }
  // The current-world pointer is cleared before the world dies, so it never dangles. The explicit
  // reset also destroys the world while the templates in fighters are still alive; by member order
  // alone they would go first.
  void TearDown() override {
    engine::World::SetCurrent(nullptr);
    world.reset();
  }
  // Runs whole steps until the sum reaches s: 0.1 s takes about five steps of 0.02, and float
  // rounding of the sum can add one.
  void Seconds(float s) {
    for (float t = 0; t < s; t += kDt) world->Step(kDt);
  }
  static constexpr float kDt = 0.02f;
  std::unique_ptr<engine::World> world;
  std::vector<Fighter> fighters;
  engine::LogCapture log;
};

TEST_F(FighterContentTest, ClipsMoveBonesOnlyAndEveryPieceDrawsAMaterialSlot) {
  for (const Fighter& f : fighters) {
    engine::GameObject* go = world->Instantiate(f.model.get());
    ASSERT_NE(go, nullptr) << f.path;
    const auto* controller = engine::Resources::Load<engine::AnimatorController>(f.controller);
    ASSERT_NE(controller, nullptr) << f.path;
    for (const engine::AnimatorState& s : controller->states) {
      // A state can play one clip or blend several, so both sources are gathered; null entries are
      // skipped below.
      std::vector<const engine::AnimationClip*> clips{s.clip};
      for (const engine::BlendMotion& m : s.blend.motions) clips.push_back(m.clip);
      for (const engine::AnimationClip* clip : clips) {
        if (!clip) continue;
        for (const engine::AnimationCurve3& c : clip->curves) {
          // Curve paths are resolved from the fighter's root, so renaming or moving a bone in a
          // template without its clips fails here.
          engine::Transform* bone = go->transform()->Find(c.path);
          ASSERT_NE(bone, nullptr) << f.path << " " << clip->name << " " << c.path;
          EXPECT_EQ(bone->gameObject->GetComponent<engine::MeshRenderer>(), nullptr)
              << f.path << ": " << clip->name << " moves the part " << c.path;
        }
      }
    }
    // Every piece draws a slot of a skinned renderer: the model's, or (the titan's parts) its own.
    for (engine::MeshRenderer* piece : go->GetComponentsInChildren<engine::MeshRenderer>()) {
      engine::SkinnedMeshRenderer* skin = piece->Skin();
      ASSERT_NE(skin, nullptr) << f.path << " " << piece->gameObject->name;
      ASSERT_NE(skin->DrawnMaterial(piece->slot), nullptr) << f.path << " " << piece->gameObject->name;
      if (f.path == "Creatures/Titan") {
        EXPECT_EQ(skin->gameObject, piece->gameObject) << piece->gameObject->name;
      }
    }
  }
  world->Step(kDt);
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

TEST_F(FighterContentTest, AttacksLoopTheirClipByValueWithHitEventsAndTheWinPoseStays) {
  struct Case {
    float attacks;
    const char* state;
  };
  // The fractional cases pin the controller's thresholds: truncation would turn 3.7 into Attack3,
  // and rounding halves up would turn 0.5 into Attack1, yet Attack4 and Attack0 are expected.
  const Case cases[] = {{0, "Attack0"}, {0.5f, "Attack0"}, {1, "Attack1"}, {2, "Attack2"},
                        {3, "Attack3"}, {3.7f, "Attack4"}, {4, "Attack4"}};
  const std::set<std::string> creatureEffects{"FxRedHitImpact", "FxSlashRed", "FxJumpImpact", "FxSimpleImpact"};
  const std::set<std::string> enemyEffects{"FxJumpImpact", "FxSimpleImpact"};
  for (const Fighter& f : fighters) {
    const bool enemy = f.path.rfind("Enemies/", 0) == 0, robot = f.path == "Creatures/Robot";
    EXPECT_EQ(f.controller == "Fighters/Enemy/Controller", enemy) << f.path;
    // The conditional yields a temporary set, copied for the two named ones. Binding it to a const
    // reference extends its life to the end of this loop pass.
    const std::set<std::string>& allowed = robot   ? std::set<std::string>{"FxLaserImpact"}
                                           : enemy ? enemyEffects
                                                   : creatureEffects;
    for (const Case& c : cases) {
      // A fresh instance for each case starts with an empty recorder and without the Win flag that
      // the previous case set.
      engine::GameObject* go = world->Instantiate(f.model.get());
      auto* animator = go->GetComponent<Animator>();
      auto* hits = go->GetComponent<HitRecorder>();
      Seconds(0.1f);
      ASSERT_EQ(animator->CurrentStateName(), "Locomotion") << f.path;
      animator->SetFloat("Attacks", c.attacks);
      Seconds(3);
      EXPECT_EQ(animator->CurrentStateName(), c.state) << f.path << " " << c.attacks;
      // At least two passes of the looping clip, every hit with a factor that deals damage.
      EXPECT_GE(hits->punches.size(), 2u) << f.path << " " << c.attacks;
      for (int factor : hits->punches) EXPECT_GE(factor, 1) << f.path;
      EXPECT_FALSE(hits->effects.empty()) << f.path << " " << c.attacks;
      for (const std::string& e : hits->effects) EXPECT_TRUE(allowed.count(e)) << f.path << " raises " << e;

      // Zero already selects Attack0, so leaving the attacks takes a negative value.
      animator->SetFloat("Attacks", -1);
      Seconds(0.5f);
      EXPECT_EQ(animator->CurrentStateName(), "Locomotion") << f.path;
      animator->SetBool("Win", true);
      Seconds(0.5f);
      // An attack value set after Win must not pull the animator out of the pose; this value
      // started an attack earlier in the same case.
      animator->SetFloat("Attacks", c.attacks);
      Seconds(1);
      EXPECT_EQ(animator->CurrentStateName(), "Win") << f.path;
      world->Destroy(go);
    }
  }
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

TEST_F(FighterContentTest, WalkingAndTurningMoveTheLegs) {
  for (const Fighter& f : fighters) {
    engine::GameObject* go = world->Instantiate(f.model.get());
    auto* animator = go->GetComponent<Animator>();
    engine::Transform* leg = go->transform()->Find("Visual/Body/LegL");
    ASSERT_NE(leg, nullptr) << f.path;
    struct Case {
      float forward, turn;
    };
    // The cases run one after another on the same animator without a reset, so each also covers
    // the change from the motion before it.
    for (Case c : {Case{1, 0}, Case{0, 1.5f}, Case{0, -1.5f}, Case{0.6f, 0.7f}}) {
      animator->SetFloat("Forward", c.forward);
      animator->SetFloat("Turn", c.turn);
      float swing = 0;
      const engine::Quaternion start = leg->localRotation();
      for (int i = 0; i < 40; ++i) {
        world->Step(kDt);
        // Keeps the largest angle seen over 40 steps (0.8 s), because a cyclic motion may bring
        // the leg back near its start by the last step.
        swing = std::max(swing, engine::math::Angle(leg->localRotation(), start));
      }
      EXPECT_GT(swing, 5.0f) << f.path << " forward " << c.forward << " turn " << c.turn;
    }
    animator->SetFloat("Forward", 0);
    animator->SetFloat("Turn", 0);
    world->Destroy(go);
  }
}

}  // namespace
