// fightergen: writes the fighter content made of primitives: the creature, fetus and enemy templates,
// the two fighter animator controllers with their clips, and the template fields of the main scene's
// ResourcesManager (creatures and the 30 enemy waves).
//   fightergen [--out DIR]
// DIR defaults to the project's assets/Resources.
//
// Sections: [JSON] helpers, [CLIPS] animator controllers and clips, [BIPED] upright bodies, [DINO] tailed
// bodies, [CREATURES] the twenty fighters, [FETUS] the two fetuses, [ENEMIES] enemy kinds and waves,
// [SCENE] the ResourcesManager's fields.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/TemplateJson.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------------------------[JSON]
using tooljson::Add;
using tooljson::Component;
using tooljson::J;
using tooljson::kOne;
using tooljson::Node;
using tooljson::Shape;
using tooljson::V3;
using tooljson::Vec;
using tooljson::Write;

// -------------------------------------------------------------------------------------------[CLIPS]
// Every clip of a controller keys the same transforms, so a cross-fade never leaves a limb where the
// previous state put it.
struct Key {
  double t;
  V3 v;
};
struct Curve {
  std::string path;
  int property;  // 0 local position, 1 local rotation, 2 local scale
  std::vector<Key> keys;
};

J Clip(double length, const std::vector<Curve>& curves) {
  J list = J::array();
  for (const Curve& c : curves) {
    J keys = J::array();
    for (const Key& k : c.keys) keys.push_back(J{{"t", k.t}, {"v", Vec(k.v)}});
    list.push_back(J{{"path", c.path}, {"property", c.property}, {"keys", keys}});
  }
  return J{{"type", "AnimationClip"}, {"fields", {{"length", length}, {"loop", true}, {"curves", list}}}};
}

Curve Pos(std::string path, std::vector<Key> keys) { return {std::move(path), 0, std::move(keys)}; }
Curve Rot(std::string path, std::vector<Key> keys) { return {std::move(path), 1, std::move(keys)}; }

// The fighter motor's parameters: "Forward", "Turn", "Attacks" (-1: no attack) and "Win".
J Controller(const std::string& folder) {
  auto cond = [](const char* parameter, int mode, double threshold) {
    return J{{"parameter", parameter}, {"mode", mode}, {"threshold", threshold}};
  };
  auto transition = [](const char* from, const char* to, J condition, double duration) {
    return J{{"from", from}, {"to", to}, {"conditions", J::array({condition})}, {"duration", duration}};
  };
  constexpr int kIf = 0, kGreater = 2, kLess = 3;
  J parameters = J::array({J{{"name", "Forward"}, {"type", 0}}, J{{"name", "Turn"}, {"type", 0}},
                           J{{"name", "Attacks"}, {"type", 0}, {"float", -1.0}}, J{{"name", "Win"}, {"type", 2}}});
  J states = J::array();
  for (const char* s : {"Idle", "Walk", "Attack", "Win"}) states.push_back(J{{"name", s}, {"clip", folder + "/" + s}});
  J transitions = J::array({
      transition("Any", "Win", cond("Win", kIf, 0), 0.2),
      transition("Idle", "Attack", cond("Attacks", kGreater, -0.5), 0.1),
      transition("Walk", "Attack", cond("Attacks", kGreater, -0.5), 0.1),
      transition("Attack", "Idle", cond("Attacks", kLess, -0.5), 0.15),
      transition("Idle", "Walk", cond("Forward", kGreater, 0.1), 0.15),
      transition("Walk", "Idle", cond("Forward", kLess, 0.1), 0.15),
  });
  return J{{"type", "AnimatorController"},
           {"fields", {{"parameters", parameters}, {"states", states}, {"defaultState", "Idle"}, {"transitions", transitions}}}};
}

const std::string kBipedAnim = "Fighters/Biped";
const std::string kDinoAnim = "Fighters/Dino";

void WriteBipedAnimation(const fs::path& out) {
  const std::string b = "Visual/Body", legL = b + "/LegL", legR = b + "/LegR", armL = b + "/ArmL",
                    armR = b + "/ArmR", head = b + "/Head";
  auto still = [](std::string path, V3 v) { return Rot(std::move(path), {{0, v}}); };
  const fs::path dir = out / kBipedAnim;
  Write(dir / "Controller.asset.json", Controller(kBipedAnim));
  Write(dir / "Idle.asset.json",
        Clip(2, {Pos(b, {{0, {}}, {1, {0, 0.03, 0}}, {2, {}}}), still(b, {}), still(legL, {}), still(legR, {}),
                 Rot(armL, {{0, {0, 0, -4}}, {1, {0, 0, -8}}, {2, {0, 0, -4}}}),
                 Rot(armR, {{0, {0, 0, 4}}, {1, {0, 0, 8}}, {2, {0, 0, 4}}}),
                 Rot(head, {{0, {}}, {1, {3, 0, 0}}, {2, {}}})}));
  Write(dir / "Walk.asset.json",
        Clip(0.8, {Pos(b, {{0, {}}, {0.2, {0, 0.05, 0}}, {0.4, {}}, {0.6, {0, 0.05, 0}}, {0.8, {}}}),
                   Rot(b, {{0, {4, 0, 0}}}),
                   Rot(legL, {{0, {-30, 0, 0}}, {0.4, {30, 0, 0}}, {0.8, {-30, 0, 0}}}),
                   Rot(legR, {{0, {30, 0, 0}}, {0.4, {-30, 0, 0}}, {0.8, {30, 0, 0}}}),
                   Rot(armL, {{0, {25, 0, -4}}, {0.4, {-25, 0, -4}}, {0.8, {25, 0, -4}}}),
                   Rot(armR, {{0, {-25, 0, 4}}, {0.4, {25, 0, 4}}, {0.8, {-25, 0, 4}}}), still(head, {})}));
  // A wind-up and a straight punch of the right arm, the body leaning into it.
  Write(dir / "Attack.asset.json",
        Clip(0.9, {Pos(b, {{0, {}}}), Rot(b, {{0, {}}, {0.25, {-5, -10, 0}}, {0.4, {12, 15, 0}}, {0.9, {}}}),
                   Rot(legL, {{0, {-15, 0, 0}}}), Rot(legR, {{0, {15, 0, 0}}}),
                   Rot(armL, {{0, {-20, 0, -10}}, {0.4, {-40, 0, -10}}, {0.9, {-20, 0, -10}}}),
                   Rot(armR, {{0, {}}, {0.25, {40, 0, 10}}, {0.4, {-95, 0, 0}}, {0.6, {-95, 0, 0}}, {0.9, {}}}),
                   Rot(head, {{0, {}}, {0.4, {8, 0, 0}}, {0.9, {}}})}));
  // Arms up, waving, two hops.
  Write(dir / "Win.asset.json",
        Clip(1.2, {Pos(b, {{0, {}}, {0.3, {0, 0.25, 0}}, {0.6, {}}, {0.9, {0, 0.25, 0}}, {1.2, {}}}), still(b, {}),
                   still(legL, {}), still(legR, {}),
                   Rot(armL, {{0, {0, 0, -150}}, {0.6, {0, 0, -165}}, {1.2, {0, 0, -150}}}),
                   Rot(armR, {{0, {0, 0, 150}}, {0.6, {0, 0, 165}}, {1.2, {0, 0, 150}}}),
                   Rot(head, {{0, {-10, 0, 0}}})}));
}

void WriteDinoAnimation(const fs::path& out) {
  const std::string b = "Visual/Body", legL = b + "/LegL", legR = b + "/LegR", armL = b + "/ArmL",
                    armR = b + "/ArmR", tail = b + "/Tail", neck = b + "/Neck";
  const fs::path dir = out / kDinoAnim;
  Write(dir / "Controller.asset.json", Controller(kDinoAnim));
  Write(dir / "Idle.asset.json",
        Clip(2, {Pos(b, {{0, {}}, {1, {0, 0.03, 0}}, {2, {}}}), Rot(b, {{0, {}}}), Rot(legL, {{0, {}}}),
                 Rot(legR, {{0, {}}}), Rot(armL, {{0, {10, 0, 0}}}), Rot(armR, {{0, {10, 0, 0}}}),
                 Rot(tail, {{0, {0, -8, 0}}, {1, {0, 8, 0}}, {2, {0, -8, 0}}}),
                 Rot(neck, {{0, {}}, {1, {-4, 0, 0}}, {2, {}}})}));
  Write(dir / "Walk.asset.json",
        Clip(0.8, {Pos(b, {{0, {}}, {0.2, {0, 0.06, 0}}, {0.4, {}}, {0.6, {0, 0.06, 0}}, {0.8, {}}}),
                   Rot(b, {{0, {0, -3, 0}}, {0.4, {0, 3, 0}}, {0.8, {0, -3, 0}}}),
                   Rot(legL, {{0, {-28, 0, 0}}, {0.4, {28, 0, 0}}, {0.8, {-28, 0, 0}}}),
                   Rot(legR, {{0, {28, 0, 0}}, {0.4, {-28, 0, 0}}, {0.8, {28, 0, 0}}}),
                   Rot(armL, {{0, {10, 0, 0}}}), Rot(armR, {{0, {10, 0, 0}}}),
                   Rot(tail, {{0, {0, 14, 0}}, {0.4, {0, -14, 0}}, {0.8, {0, 14, 0}}}),
                   Rot(neck, {{0, {4, 0, 0}}, {0.4, {-2, 0, 0}}, {0.8, {4, 0, 0}}})}));
  // Rears back and bites forward, the tail swinging against the lunge.
  Write(dir / "Attack.asset.json",
        Clip(0.8, {Pos(b, {{0, {}}}), Rot(b, {{0, {}}, {0.25, {-6, 0, 0}}, {0.4, {10, 0, 0}}, {0.8, {}}}),
                   Rot(legL, {{0, {-10, 0, 0}}}), Rot(legR, {{0, {10, 0, 0}}}),
                   Rot(armL, {{0, {10, 0, 0}}, {0.4, {-40, 0, 0}}, {0.8, {10, 0, 0}}}),
                   Rot(armR, {{0, {10, 0, 0}}, {0.4, {-40, 0, 0}}, {0.8, {10, 0, 0}}}),
                   Rot(tail, {{0, {}}, {0.25, {0, 25, 0}}, {0.4, {0, -15, 0}}, {0.8, {}}}),
                   Rot(neck, {{0, {}}, {0.25, {-25, 0, 0}}, {0.4, {35, 0, 0}}, {0.55, {35, 0, 0}}, {0.8, {}}})}));
  // Head up in a roar, tail raised, hopping.
  Write(dir / "Win.asset.json",
        Clip(1.2, {Pos(b, {{0, {}}, {0.3, {0, 0.2, 0}}, {0.6, {}}, {0.9, {0, 0.2, 0}}, {1.2, {}}}),
                   Rot(b, {{0, {-5, 0, 0}}}), Rot(legL, {{0, {}}}), Rot(legR, {{0, {}}}),
                   Rot(armL, {{0, {-40, 0, 0}}}), Rot(armR, {{0, {-40, 0, 0}}}),
                   Rot(tail, {{0, {20, -10, 0}}, {0.6, {20, 10, 0}}, {1.2, {20, -10, 0}}}),
                   Rot(neck, {{0, {-35, 0, 0}}, {0.6, {-45, 0, 0}}, {1.2, {-35, 0, 0}}})}));
}

// -------------------------------------------------------------------------------------------[BIPED]
// Colours shared with the game's fluid palette (faculties and DNA kinds).
constexpr const char* kBlue = "#00BAFF";
constexpr const char* kGreen = "#50C878";
constexpr const char* kRed = "#FF1200";
constexpr const char* kGrey = "#6F7381";
constexpr const char* kBrown = "#FFBE7A";
constexpr const char* kPurple = "#A56AFA";
constexpr const char* kSkin = "#F2C9A0";
constexpr const char* kWhite = "#FFFFFF";
constexpr const char* kBlack = "#111111";
constexpr const char* kIvory = "#F5E6C8";

// An upright body: legs from the hips (y 0.9), torso, head (y 2.0) and arms from the shoulders, each limb
// hanging from a pivot the clips turn. Extras hang on the body or on the head pivot.
struct BipedLook {
  std::string torso, legs, arms, hands, feet, head;
  bool boxy = false;           // cubes in place of capsules and spheres
  double torsoWidth = 0.56, torsoDepth = 0.42, torsoHeight = 0.5;
  double headSize = 0.46;
  double legWidth = 0.22, armWidth = 0.16;
  std::vector<J> bodyExtras, headExtras;
};

J BipedBody(const BipedLook& l) {
  const char* round = l.boxy ? "Cube" : "Capsule";
  const double limbLength = l.boxy ? 2.0 : 1.0;  // a capsule's height is twice its scale
  J body = Node("Body");
  for (double side : {-1.0, 1.0}) {
    J leg = Node(side < 0 ? "LegL" : "LegR", {side * 0.17, 0.9, 0});
    Add(leg, Shape("Mesh", round, l.legs, {0, -0.42, 0}, {l.legWidth, 0.42 * limbLength, l.legWidth}));
    Add(leg, Shape("Foot", "Cube", l.feet, {0, -0.86, 0.06}, {l.legWidth + 0.02, 0.1, 0.34}));
    Add(body, leg);
  }
  Add(body, Shape("Torso", l.boxy ? "Cube" : "Capsule", l.torso, {0, 1.35, 0},
                  {l.torsoWidth, l.torsoHeight * (l.boxy ? 1.8 : 1.0), l.torsoDepth}));
  J head = Node("Head", {0, 2.0, 0});
  Add(head, Shape("Face", l.boxy ? "Cube" : "Sphere", l.head, {}, {l.headSize, l.headSize, l.headSize}));
  for (const J& e : l.headExtras) Add(head, e);
  Add(body, head);
  for (double side : {-1.0, 1.0}) {
    J arm = Node(side < 0 ? "ArmL" : "ArmR", {side * (l.torsoWidth / 2 + 0.1), 1.62, 0});
    Add(arm, Shape("Mesh", round, l.arms, {0, -0.33, 0}, {l.armWidth, 0.33 * limbLength, l.armWidth}));
    Add(arm, Shape("Hand", l.boxy ? "Cube" : "Sphere", l.hands, {0, -0.7, 0},
                   {l.armWidth - 0.01, l.armWidth - 0.01, l.armWidth - 0.01}));
    Add(body, arm);
  }
  for (const J& e : l.bodyExtras) Add(body, e);
  return body;
}

// Two eyes on a head pivot: whites of the given size and black pupils in front of them.
std::vector<J> Eyes(double spread, double y, double z, double size, const char* white = kWhite) {
  std::vector<J> eyes;
  for (double side : {-1.0, 1.0}) {
    const char* s = side < 0 ? "L" : "R";
    eyes.push_back(Shape(std::string("Eye") + s, "Sphere", white, {side * spread, y, z}, {size, size, size * 0.6}));
    eyes.push_back(Shape(std::string("Pupil") + s, "Sphere", kBlack, {side * spread, y, z + size * 0.3},
                         {size * 0.45, size * 0.45, size * 0.2}));
  }
  return eyes;
}

// A pair of horns curving out of the head pivot.
std::vector<J> Horns(double spread, double y, const char* color = kIvory) {
  std::vector<J> horns;
  for (double side : {-1.0, 1.0}) {
    const char* s = side < 0 ? "L" : "R";
    horns.push_back(Shape(std::string("Horn") + s, "Capsule", color, {side * spread, y, 0}, {0.09, 0.2, 0.09},
                          {0, 0, -side * 30}));
    horns.push_back(Shape(std::string("HornTip") + s, "Capsule", color, {side * (spread + 0.1), y + 0.25, 0},
                          {0.06, 0.12, 0.06}, {0, 0, -side * 10}));
  }
  return horns;
}

template <class... Lists>
std::vector<J> Join(Lists... lists) {
  std::vector<J> all;
  (all.insert(all.end(), lists.begin(), lists.end()), ...);
  return all;
}

// ---------------------------------------------------------------------------------------------[DINO]
// A body carried on two strong hind legs, a tail behind and a neck with a snouted head in front.
struct DinoLook {
  std::string body, belly, spikes, legs, head;
  std::vector<J> headExtras;
};

J DinoBody(const DinoLook& l) {
  J body = Node("Body");
  for (double side : {-1.0, 1.0}) {
    J leg = Node(side < 0 ? "LegL" : "LegR", {side * 0.3, 0.85, -0.1});
    Add(leg, Shape("Thigh", "Capsule", l.legs, {0, -0.2, 0}, {0.34, 0.3, 0.4}));
    Add(leg, Shape("Shin", "Capsule", l.legs, {0, -0.55, 0.02}, {0.2, 0.28, 0.2}));
    Add(leg, Shape("Foot", "Cube", l.belly, {0, -0.8, 0.1}, {0.3, 0.1, 0.42}));
    Add(body, leg);
  }
  Add(body, Shape("Torso", "Capsule", l.body, {0, 1.15, 0}, {0.8, 0.65, 0.75}, {80, 0, 0}));
  Add(body, Shape("Belly", "Capsule", l.belly, {0, 1.02, 0.1}, {0.62, 0.5, 0.58}, {80, 0, 0}));
  for (int i = 0; i < 4; ++i)
    Add(body, Shape("Spike" + std::to_string(i), "Cube", l.spikes, {0, 1.55 - 0.04 * i, 0.3 - 0.3 * i},
                    {0.06, 0.2, 0.2}, {45, 0, 0}));
  J tail = Node("Tail", {0, 1.1, -0.55});
  Add(tail, Shape("Mesh", "Capsule", l.body, {0, -0.15, -0.45}, {0.4, 0.5, 0.4}, {72, 0, 0}));
  Add(tail, Shape("Tip", "Capsule", l.body, {0, -0.42, -1.05}, {0.22, 0.35, 0.22}, {78, 0, 0}));
  Add(tail, Shape("Spike", "Cube", l.spikes, {0, 0.1, -0.5}, {0.05, 0.16, 0.16}, {45, 0, 0}));
  Add(body, tail);
  J neck = Node("Neck", {0, 1.45, 0.5});
  Add(neck, Shape("Mesh", "Capsule", l.body, {0, 0.15, 0.1}, {0.4, 0.32, 0.4}, {30, 0, 0}));
  Add(neck, Shape("Head", "Sphere", l.head, {0, 0.5, 0.3}, {0.55, 0.5, 0.6}));
  Add(neck, Shape("Snout", "Cube", l.head, {0, 0.42, 0.65}, {0.4, 0.28, 0.45}));
  Add(neck, Shape("Jaw", "Cube", l.belly, {0, 0.26, 0.6}, {0.36, 0.1, 0.4}));
  Add(neck, Shape("NostrilL", "Sphere", kBlack, {-0.1, 0.52, 0.88}, {0.06, 0.06, 0.03}));
  Add(neck, Shape("NostrilR", "Sphere", kBlack, {0.1, 0.52, 0.88}, {0.06, 0.06, 0.03}));
  for (const J& e : Eyes(0.2, 0.62, 0.45, 0.13)) Add(neck, e);
  for (const J& e : l.headExtras) Add(neck, e);
  Add(body, neck);
  for (double side : {-1.0, 1.0}) {
    J arm = Node(side < 0 ? "ArmL" : "ArmR", {side * 0.35, 1.2, 0.45});
    Add(arm, Shape("Mesh", "Capsule", l.legs, {0, -0.15, 0.05}, {0.12, 0.18, 0.12}));
    Add(body, arm);
  }
  return body;
}

// ---------------------------------------------------------------------------------------[CREATURES]
struct Stats {
  int facultyType;  // FacultyType number
  int force, speed, life;
  double distanceToFight;  // world units
  bool isAutoGoToFight = true;
};

// A fighter template: the fighter component and the animator at the root, the model under "Visual".
J Fighter(std::string_view name, std::string_view tag, J fighter, const std::string& animation, double size,
          J body) {
  J root = Node(name);
  root["id"] = "root";
  if (!tag.empty()) root["tag"] = tag;
  root["components"] = J::array({std::move(fighter), Component("Animator", J{{"controller", animation + "/Controller"}})});
  J visual = Node("Visual", {}, {}, {size, size, size});
  visual["id"] = "visual";
  Add(visual, std::move(body));
  Add(root, std::move(visual));
  return J{{"root", root}};
}

// A creature is solid: an upright capsule (radius and height at size 1) on a heavy body that turns only
// where the game turns it, so the scientist cannot walk through or shove it and two creatures born at one
// spot are pushed apart.
void AddSolidBody(J& root, double radius, double height, double size) {
  constexpr int kFreezeRotation = 16 | 32 | 64;
  root["components"].push_back(
      Component("Rigidbody", J{{"mass", 10000}, {"drag", 20}, {"useGravity", true}, {"constraints", kFreezeRotation}}));
  root["components"].push_back(Component("CapsuleCollider", J{{"radius", radius * size},
                                                               {"height", height * size},
                                                               {"center", Vec({0, height * size / 2, 0})},
                                                               {"direction", 1}}));
}

J CreatureComponent(const Stats& s) {
  return Component("Creature", J{{"facultyType", s.facultyType},
                                 {"isAutoGoToFight", s.isAutoGoToFight},
                                 {"visual", J{{"ref", "visual"}}},
                                 {"distanceToFight", s.distanceToFight},
                                 {"force", s.force},
                                 {"speed", s.speed},
                                 {"life", s.life},
                                 {"canDropMoney", false}});
}

// FacultyType numbers.
constexpr int kPlacebo = 0, kForce = 1, kSpeed = 2, kLife = 3, kSpeedForce = 4, kSpeedLife = 5, kForceLife = 6,
              kFire = 8, kWater = 9, kLeaf = 10;

BipedLook Human(const char* torso, const char* limbs) {
  BipedLook l{.torso = torso, .legs = limbs, .arms = torso, .hands = kSkin, .feet = "#222222", .head = kSkin};
  l.headExtras = Join(std::vector<J>{Shape("Hair", "Sphere", "#5B3A21", {0, 0.09, -0.04}, {0.49, 0.34, 0.48})},
                      Eyes(0.1, 0.03, 0.2, 0.08));
  return l;
}

BipedLook Monster(const char* body, const char* limbs) {
  BipedLook l{.torso = body, .legs = limbs, .arms = limbs, .hands = body, .feet = limbs, .head = body};
  l.torsoWidth = 0.72;
  l.torsoDepth = 0.56;
  l.headSize = 0.64;
  l.legWidth = 0.28;
  l.armWidth = 0.22;
  l.headExtras = Join(Eyes(0.14, 0.08, 0.26, 0.24), Horns(0.2, 0.28),
                      std::vector<J>{Shape("Mouth", "Cube", "#2A0A2E", {0, -0.15, 0.28}, {0.3, 0.06, 0.06}),
                                     Shape("ToothL", "Cube", kWhite, {-0.08, -0.11, 0.3}, {0.05, 0.06, 0.03}),
                                     Shape("ToothR", "Cube", kWhite, {0.08, -0.11, 0.3}, {0.05, 0.06, 0.03})});
  return l;
}

// A glowing body: bright colours under a see-through halo.
BipedLook Solar(const char* body, const char* limbs, const char* head, const char* halo, std::vector<J> crown) {
  BipedLook l{.torso = body, .legs = limbs, .arms = limbs, .hands = head, .feet = limbs, .head = head};
  l.headExtras = Join(Eyes(0.1, 0.03, 0.2, 0.09), crown,
                      std::vector<J>{Shape("Halo", "Sphere", halo, {}, {0.7, 0.7, 0.7})});
  l.bodyExtras = {Shape("Halo", "Sphere", halo, {0, 1.3, 0}, {0.95, 1.3, 0.8})};
  return l;
}

// Writes Creatures/<name> for each fighter; returns the names, which are the ResourcesManager's fields.
std::vector<std::string> WriteCreatures(const fs::path& out) {
  struct Entry {
    const char* name;
    Stats stats;
    std::function<J()> body;
    const std::string* animation;
    double size = 1;
  };
  auto biped = [](BipedLook l) { return [l] { return BipedBody(l); }; };
  auto dino = [](DinoLook l) { return [l] { return DinoBody(l); }; };

  BipedLook forceHuman = Human(kBlue, "#005F8C");
  forceHuman.torsoWidth = 0.66;
  forceHuman.bodyExtras = {Shape("Belt", "Cylinder", "#1B2A3A", {0, 1.0, 0}, {0.6, 0.04, 0.44})};
  BipedLook speedHuman = Human(kGreen, "#2E7D4F");
  speedHuman.torsoWidth = 0.5;
  speedHuman.headExtras.push_back(Shape("Headband", "Cylinder", kWhite, {0, 0.1, 0}, {0.5, 0.04, 0.5}));
  BipedLook lifeHuman = Human(kRed, "#8C0A00");
  lifeHuman.bodyExtras = {Shape("CrossV", "Cube", kWhite, {0, 1.45, 0.21}, {0.08, 0.24, 0.02}),
                          Shape("CrossH", "Cube", kWhite, {0, 1.45, 0.21}, {0.24, 0.08, 0.02})};
  BipedLook speedForceHuman = Human(kGreen, kBlue);
  speedForceHuman.arms = kBlue;
  BipedLook speedLifeHuman = Human(kGreen, kRed);
  speedLifeHuman.arms = kRed;
  BipedLook forceLifeHuman = Human(kBlue, kRed);
  forceLifeHuman.arms = kRed;

  DinoLook forceDino{.body = kBlue, .belly = kBrown, .spikes = "#005F8C", .legs = kBlue, .head = kBlue};
  forceDino.headExtras = {Shape("NoseHorn", "Capsule", kIvory, {0, 0.62, 0.8}, {0.08, 0.12, 0.08}, {-20, 0, 0})};
  DinoLook speedDino{.body = kGreen, .belly = kBrown, .spikes = "#2E7D4F", .legs = kGreen, .head = kGreen};
  for (int i = 0; i < 3; ++i)
    speedDino.headExtras.push_back(Shape("Crest" + std::to_string(i), "Cube", kBrown, {0, 0.8, 0.2 - 0.15 * i},
                                         {0.04, 0.18, 0.12}, {-30, 0, 0}));
  DinoLook lifeDino{.body = kRed, .belly = kBrown, .spikes = "#FFE0C2", .legs = kRed, .head = kRed};
  lifeDino.headExtras = {Shape("Frill", "Cylinder", "#8C0A00", {0, 0.58, 0.08}, {0.7, 0.03, 0.5}, {-70, 0, 0})};
  DinoLook basicDino{.body = kBrown, .belly = "#C98A4B", .spikes = "#8A5A2B", .legs = kBrown, .head = kBrown};

  BipedLook forceMonster = Monster(kBlue, kPurple);
  BipedLook speedMonster = Monster(kGreen, kPurple);
  speedMonster.torsoWidth = 0.62;
  BipedLook lifeMonster = Monster(kRed, kPurple);
  lifeMonster.torsoDepth = 0.66;
  BipedLook basicMonster = Monster(kPurple, "#6B3FA8");
  BipedLook dinoMonster = Monster(kPurple, kBrown);
  dinoMonster.headExtras.push_back(Shape("Snout", "Cube", kPurple, {0, -0.08, 0.34}, {0.34, 0.22, 0.3}));
  dinoMonster.bodyExtras = {Shape("Tail", "Capsule", kPurple, {0, 0.95, -0.6}, {0.32, 0.5, 0.32}, {72, 0, 0}),
                            Shape("TailTip", "Capsule", kBrown, {0, 0.7, -1.15}, {0.18, 0.3, 0.18}, {78, 0, 0})};
  for (int i = 0; i < 3; ++i)
    dinoMonster.bodyExtras.push_back(Shape("Spike" + std::to_string(i), "Cube", kBrown,
                                           {0, 1.7 - 0.25 * i, -0.3}, {0.06, 0.18, 0.18}, {45, 0, 0}));

  BipedLook robot{.torso = "#9AA3AD", .legs = "#6C757D", .arms = "#6C757D", .hands = "#3C4248",
                  .feet = "#3C4248", .head = "#C3CAD2", .boxy = true};
  robot.torsoWidth = 0.7;
  robot.torsoDepth = 0.5;
  robot.headSize = 0.46;
  robot.headExtras = {Shape("Visor", "Cube", "#7FF6FF", {0, 0.04, 0.24}, {0.36, 0.1, 0.03}),
                      Shape("Antenna", "Cylinder", "#3C4248", {0, 0.33, 0}, {0.04, 0.1, 0.04}),
                      Shape("AntennaTip", "Sphere", "#FF3B30", {0, 0.46, 0}, {0.09, 0.09, 0.09})};
  robot.bodyExtras = {Shape("Panel", "Cube", kGrey, {0, 1.4, 0.26}, {0.4, 0.3, 0.03}),
                      Shape("Light", "Sphere", "#7FF6FF", {0.1, 1.48, 0.28}, {0.07, 0.07, 0.03})};

  BipedLook titan{.torso = "#7A6F64", .legs = "#6B625A", .arms = "#6B625A", .hands = "#8C8279",
                  .feet = "#5E564E", .head = "#5E564E", .boxy = true};
  titan.torsoWidth = 0.8;
  titan.torsoDepth = 0.6;
  titan.legWidth = 0.3;
  titan.armWidth = 0.26;
  titan.headSize = 0.42;
  titan.headExtras = {Shape("EyeL", "Cube", "#FFB000", {-0.1, 0.04, 0.22}, {0.1, 0.05, 0.02}),
                      Shape("EyeR", "Cube", "#FFB000", {0.1, 0.04, 0.22}, {0.1, 0.05, 0.02}),
                      Shape("Brow", "Cube", "#4A443E", {0, 0.14, 0.18}, {0.46, 0.1, 0.12}, {10, 0, 0})};
  titan.bodyExtras = {Shape("ShoulderL", "Sphere", "#8C8279", {-0.5, 1.75, 0}, {0.42, 0.36, 0.4}, {10, 20, 5}),
                      Shape("ShoulderR", "Sphere", "#8C8279", {0.5, 1.75, 0}, {0.4, 0.38, 0.42}, {-8, 30, -6}),
                      Shape("Chest", "Cube", "#857A6E", {0.05, 1.45, 0.22}, {0.5, 0.4, 0.2}, {6, 12, 4}),
                      Shape("CrackA", "Cube", "#FF7A00", {-0.12, 1.3, 0.32}, {0.03, 0.3, 0.02}, {0, 0, 20}),
                      Shape("CrackB", "Cube", "#FF7A00", {0.14, 1.55, 0.32}, {0.02, 0.2, 0.02}, {0, 0, -35})};

  std::vector<J> flames;
  for (int i = 0; i < 3; ++i)
    flames.push_back(Shape("Flame" + std::to_string(i), "Capsule", i == 1 ? "#FFD200" : "#FF9500",
                           {(i - 1) * 0.12, 0.3 + (i == 1 ? 0.08 : 0), 0}, {0.12, 0.2, 0.12}, {0, 0, (1 - i) * 15.0}));
  BipedLook solarFire = Solar("#FF6A00", "#FF3D00", "#FFD200", "#FF8C0066", flames);
  BipedLook solarWater = Solar("#2E9BFF", "#1565C0", "#9FE8FF", "#6EC8FF55",
                               {Shape("Drop", "Sphere", "#2E9BFF", {0, 0.3, 0}, {0.18, 0.18, 0.18}),
                                Shape("DropTip", "Capsule", "#2E9BFF", {0, 0.4, 0}, {0.08, 0.1, 0.08})});
  std::vector<J> leaves;
  for (int i = 0; i < 4; ++i)
    leaves.push_back(Shape("Leaf" + std::to_string(i), "Sphere", i % 2 ? "#A8E063" : "#3CB043", {0, 0.26, 0},
                           {0.4, 0.05, 0.16}, {0, i * 45.0, 20}));
  BipedLook solarLeaf = Solar("#3CB043", "#2E7D32", "#A8E063", "#8BE07855", leaves);

  const Entry entries[] = {
      {"ForceHuman", {kForce, 12, 3, 100, 2}, biped(forceHuman), &kBipedAnim},
      {"SpeedHuman", {kSpeed, 8, 5, 90, 2}, biped(speedHuman), &kBipedAnim},
      {"LifeHuman", {kLife, 8, 3, 160, 2}, biped(lifeHuman), &kBipedAnim},
      {"SpeedForceHuman", {kSpeedForce, 12, 5, 100, 2}, biped(speedForceHuman), &kBipedAnim},
      {"SpeedLifeHuman", {kSpeedLife, 8, 5, 160, 2}, biped(speedLifeHuman), &kBipedAnim},
      {"ForceLifeHuman", {kForceLife, 12, 3, 160, 2}, biped(forceLifeHuman), &kBipedAnim},
      {"ForceDino", {kForce, 18, 3, 180, 2.5}, dino(forceDino), &kDinoAnim},
      {"SpeedDino", {kSpeed, 12, 6, 160, 2.5}, dino(speedDino), &kDinoAnim, 0.9},
      {"LifeDino", {kLife, 12, 3, 260, 2.5}, dino(lifeDino), &kDinoAnim, 1.05},
      {"BasicDino", {kPlacebo, 14, 4, 200, 2.5}, dino(basicDino), &kDinoAnim},
      {"ForceMonster", {kForce, 24, 3, 240, 2.5}, biped(forceMonster), &kBipedAnim, 1.1},
      {"SpeedMonster", {kSpeed, 16, 6, 220, 2.5}, biped(speedMonster), &kBipedAnim, 1.05},
      {"LifeMonster", {kLife, 16, 3, 340, 2.5}, biped(lifeMonster), &kBipedAnim, 1.15},
      {"BasicMonster", {kPlacebo, 18, 4, 260, 2.5}, biped(basicMonster), &kBipedAnim, 1.1},
      {"DinoMonster", {kPlacebo, 26, 4, 320, 2.5}, biped(dinoMonster), &kBipedAnim, 1.2},
      // The robot builder and the titan builder write these stats before the fighter starts.
      {"Robot", {kPlacebo, 10, 2, 300, 6, false}, biped(robot), &kBipedAnim},
      {"Titan", {kPlacebo, 6, 1, 600, 3, false}, biped(titan), &kBipedAnim, 1.8},
      {"SolarFire", {kFire, 20, 4, 200, 2}, biped(solarFire), &kBipedAnim},
      {"SolarWater", {kWater, 14, 5, 240, 2}, biped(solarWater), &kBipedAnim},
      {"SolarLeaf", {kLeaf, 14, 4, 280, 2}, biped(solarLeaf), &kBipedAnim},
  };
  std::vector<std::string> names;
  for (const Entry& e : entries) {
    J doc = Fighter(e.name, "Creature", CreatureComponent(e.stats), *e.animation, e.size, e.body());
    AddSolidBody(doc["root"], e.animation == &kDinoAnim ? 0.55 : 0.35, 2.2, e.size);
    Write(out / "Creatures" / (std::string(e.name) + ".template.json"), doc);
    names.push_back(e.name);
  }
  return names;
}

// -------------------------------------------------------------------------------------------[FETUS]
J FetusTemplate(std::string_view name, double maxScale, J visual) {
  J root = Node(name);
  root["components"] = J::array({Component("Fetus", J{{"maxScale", Vec({maxScale, maxScale, maxScale})}})});
  Add(root, std::move(visual));
  return J{{"root", root}};
}

void WriteFetuses(const fs::path& out) {
  const char* skin = "#F7B7A3";
  J human = Node("Visual", {}, {15, 0, 0});
  Add(human, Shape("Body", "Sphere", skin, {0, 0.3, 0}, {0.5, 0.6, 0.45}));
  Add(human, Shape("Head", "Sphere", "#F9C4B0", {0, 0.72, 0.1}, {0.46, 0.46, 0.46}));
  Add(human, Shape("EyeL", "Cube", "#7A4A3A", {-0.09, 0.74, 0.32}, {0.07, 0.015, 0.02}));
  Add(human, Shape("EyeR", "Cube", "#7A4A3A", {0.09, 0.74, 0.32}, {0.07, 0.015, 0.02}));
  for (double side : {-1.0, 1.0}) {
    Add(human, Shape(side < 0 ? "ArmL" : "ArmR", "Capsule", skin, {side * 0.2, 0.4, 0.18}, {0.1, 0.16, 0.1},
                     {-60, 0, side * 20}));
    Add(human, Shape(side < 0 ? "LegL" : "LegR", "Capsule", skin, {side * 0.12, 0.1, 0.2}, {0.13, 0.2, 0.13},
                     {-80, 0, 0}));
  }
  Write(out / "Creatures" / "FetusHuman.template.json", FetusTemplate("FetusHuman", 0.8, human));

  const char* scales = "#B7C77A";
  J dino = Node("Visual");
  Add(dino, Shape("Body", "Sphere", scales, {0, 0.32, 0}, {0.55, 0.5, 0.6}));
  Add(dino, Shape("Belly", "Sphere", kBrown, {0, 0.28, 0.08}, {0.42, 0.38, 0.48}));
  Add(dino, Shape("Head", "Sphere", scales, {0, 0.66, 0.18}, {0.4, 0.36, 0.42}));
  Add(dino, Shape("Snout", "Cube", scales, {0, 0.62, 0.42}, {0.26, 0.18, 0.26}));
  Add(dino, Shape("EyeL", "Sphere", kBlack, {-0.12, 0.72, 0.34}, {0.06, 0.06, 0.03}));
  Add(dino, Shape("EyeR", "Sphere", kBlack, {0.12, 0.72, 0.34}, {0.06, 0.06, 0.03}));
  // The tail curls round the body's side.
  Add(dino, Shape("Tail", "Capsule", scales, {0.22, 0.14, -0.2}, {0.16, 0.22, 0.16}, {70, 40, 0}));
  Add(dino, Shape("TailTip", "Capsule", scales, {0.34, 0.1, 0.08}, {0.1, 0.14, 0.1}, {80, 100, 0}));
  for (int i = 0; i < 3; ++i)
    Add(dino, Shape("Spike" + std::to_string(i), "Cube", "#8A9A4A", {0, 0.6 - 0.14 * i, -0.18 - 0.08 * i},
                    {0.03, 0.08, 0.08}, {45, 0, 0}));
  Write(out / "Creatures" / "FetusDino.template.json", FetusTemplate("FetusDino", 0.8, dino));
}

// -----------------------------------------------------------------------------------------[ENEMIES]
struct EnemyKind {
  const char* name;
  Stats stats;
  BipedLook look;
  double size;
};

std::vector<EnemyKind> EnemyKinds() {
  BipedLook grunt{.torso = "#5B6B2F", .legs = "#3F4A20", .arms = "#5B6B2F", .hands = "#7D8F45",
                  .feet = "#2A2F18", .head = "#7D8F45"};
  grunt.headExtras = Join(Eyes(0.1, 0.04, 0.2, 0.09, "#FF2D2D"),
                          std::vector<J>{Shape("EarL", "Cube", "#7D8F45", {-0.26, 0.05, 0}, {0.2, 0.06, 0.08}, {0, 0, 25}),
                                         Shape("EarR", "Cube", "#7D8F45", {0.26, 0.05, 0}, {0.2, 0.06, 0.08}, {0, 0, -25})});
  BipedLook runner{.torso = "#C0652B", .legs = "#7A3B14", .arms = "#C0652B", .hands = "#E08A4F",
                   .feet = "#3A1C0A", .head = "#E08A4F"};
  runner.torsoWidth = 0.46;
  runner.legWidth = 0.18;
  runner.headExtras = Join(std::vector<J>{Shape("Mask", "Cube", kBlack, {0, 0.04, 0.2}, {0.44, 0.1, 0.06})},
                           Eyes(0.1, 0.04, 0.22, 0.07, "#FFD200"));
  BipedLook brute{.torso = "#7A1E1E", .legs = "#4A1010", .arms = "#7A1E1E", .hands = "#9E3A3A",
                  .feet = "#2A0808", .head = "#9E3A3A"};
  brute.torsoWidth = 0.8;
  brute.torsoDepth = 0.6;
  brute.legWidth = 0.3;
  brute.armWidth = 0.26;
  brute.headSize = 0.4;
  brute.headExtras = Eyes(0.09, 0.03, 0.17, 0.07, "#FFEE58");
  brute.bodyExtras = {Shape("SpikeL", "Cube", "#9E9E9E", {-0.45, 1.85, 0}, {0.12, 0.25, 0.12}, {0, 45, 20}),
                      Shape("SpikeR", "Cube", "#9E9E9E", {0.45, 1.85, 0}, {0.12, 0.25, 0.12}, {0, 45, -20})};
  BipedLook chief{.torso = "#2B2233", .legs = "#1A141F", .arms = "#2B2233", .hands = "#4A3B57",
                  .feet = "#0E0B11", .head = "#4A3B57"};
  chief.torsoWidth = 0.7;
  chief.torsoDepth = 0.5;
  chief.headExtras = Join(Eyes(0.1, 0.04, 0.2, 0.09, "#FF2D2D"), Horns(0.17, 0.22, "#D9D2C3"),
                          std::vector<J>{Shape("Crown", "Cylinder", "#E8C14A", {0, 0.26, 0}, {0.36, 0.06, 0.36})});
  chief.bodyExtras = {Shape("Cape", "Cube", "#6B0F1A", {0, 1.25, -0.26}, {0.7, 1.0, 0.04}, {-8, 0, 0})};
  return {
      {"Grunt", {kForce, 6, 3, 60, 1.8}, grunt, 0.85},
      {"Runner", {kSpeed, 5, 5, 45, 1.8}, runner, 0.9},
      {"Brute", {kLife, 10, 2, 160, 2.2}, brute, 1.3},
      {"Chief", {kSpeedForce, 14, 3, 320, 2.6}, chief, 1.5},
  };
}

void WriteEnemies(const fs::path& out) {
  for (const EnemyKind& k : EnemyKinds()) {
    J enemy = Component("Enemy", J{{"facultyType", k.stats.facultyType},
                                   {"visual", J{{"ref", "visual"}}},
                                   {"distanceToFight", k.stats.distanceToFight},
                                   {"force", k.stats.force},
                                   {"speed", k.stats.speed},
                                   {"life", k.stats.life}});
    Write(out / "Enemies" / (std::string(k.name) + ".template.json"),
          Fighter(k.name, "", enemy, kBipedAnim, k.size, BipedBody(k.look)));
  }
}

constexpr int kMaxWave = 10;  // enemies per wave at most: every arena has this many enemy positions

// The wave of level 1 to 30: more enemies up to kMaxWave, then harder kinds in place of grunts.
J Wave(int level) {
  const int total = std::min(kMaxWave, 1 + (level + 1) / 2);
  const int chiefs = level % 5 == 0 ? (level >= 20 && level % 10 == 0 ? 2 : 1) : 0;
  const int brutes = level >= 6 ? std::min(4, (level - 2) / 6) : 0;
  const int runners = level >= 4 ? std::min(4, level / 4) : 0;
  const int grunts = std::max(0, total - chiefs - brutes - runners);  // the others stay within kMaxWave
  J list = J::array();
  auto add = [&](int n, const char* kind) {
    for (int i = 0; i < n; ++i) list.push_back(std::string("Enemies/") + kind);
  };
  add(grunts, "Grunt");
  add(runners, "Runner");
  add(brutes, "Brute");
  add(chiefs, "Chief");
  return list;
}

// -------------------------------------------------------------------------------------------[SCENE]
// Sets the creature and wave fields of the scene's ResourcesManager, keeping every other field and object.
bool PatchScene(const fs::path& file, const std::vector<std::string>& creatures) {
  std::ifstream in(file, std::ios::binary);
  J scene = J::parse(in, nullptr, false);
  if (scene.is_discarded() || !scene.contains("roots")) {
    std::fprintf(stderr, "fightergen: %s is not a scene\n", file.string().c_str());
    return false;
  }
  for (J& root : scene["roots"]) {
    if (!root.contains("components")) continue;
    for (J& component : root["components"]) {
      if (component.value("type", "") != "ResourcesManager") continue;
      J& fields = component["fields"];
      for (const std::string& name : creatures) fields[name] = "Creatures/" + name;
      for (int level = 1; level <= 30; ++level) fields["enemyListLevel" + std::to_string(level)] = Wave(level);
      std::ofstream(file, std::ios::binary) << scene.dump(2);
      std::printf("%s\n", file.string().c_str());
      return true;
    }
  }
  std::fprintf(stderr, "fightergen: %s has no ResourcesManager\n", file.string().c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<fs::path> found = tooljson::OutputDir(argc, argv, "fightergen");
  if (!found) return 2;
  const fs::path& out = *found;
  WriteBipedAnimation(out);
  WriteDinoAnimation(out);
  std::vector<std::string> creatures = WriteCreatures(out);
  WriteFetuses(out);
  WriteEnemies(out);
  return PatchScene(out / "Scenes" / "Main.scene.json", creatures) ? 0 : 1;
}
