// fightergen: writes the fighter content made of primitives: the creature, fetus and enemy templates,
// the two fighter animator controllers with their clips, and the template fields of the main scene's
// ResourcesManager (creatures and the 30 enemy waves).
//   fightergen [--out DIR]
// DIR defaults to the project's assets/Resources.
//
// Sections: [BIPED] upright bodies, [DINO] tailed bodies, [CREATURES] the twenty fighters, [FETUS] the two
// fetuses, [ENEMIES] enemy kinds and waves, [SCENE] the ResourcesManager's fields. The animation is
// FighterAnimation's, the materials FighterSkin's.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/fightergen/FighterAnimation.h"
#include "tools/fightergen/FighterJson.h"
#include "tools/fightergen/FighterSkin.h"

namespace {

using namespace fightergen;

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
  // Colours as text. The looks below name these fields in designated initializers, which must
  // follow the order of declaration; fields left out there keep the defaults given here.
  std::string torso, legs, arms, hands, feet, head;
  bool boxy = false;           // cubes in place of capsules and spheres
  double torsoWidth = 0.56, torsoDepth = 0.42, torsoHeight = 0.5;
  double headSize = 0.46;
  double legWidth = 0.22, armWidth = 0.16;
  // Positions in bodyExtras count from the body's origin, those in headExtras from the head pivot,
  // so y 0.1 in headExtras lies at 2.1 on the body.
  std::vector<J> bodyExtras, headExtras;
};

J BipedBody(const BipedLook& l) {
  const char* round = l.boxy ? "Cube" : "Capsule";
  // The factor gives both shapes the same length: a leg is 0.42 * 2 = 0.84 tall either way and,
  // centred at -0.42, runs from the hip pivot down to the foot.
  const double limbLength = l.boxy ? 2.0 : 1.0;  // a capsule's height is twice its scale
  J body = Node("Body");
  for (double side : {-1.0, 1.0}) {
    J leg = Node(side < 0 ? "LegL" : "LegR", {side * 0.17, 0.9, 0});
    Add(leg, Shape("Mesh", round, l.legs, {0, -0.42, 0}, {l.legWidth, 0.42 * limbLength, l.legWidth}));
    // The foot's centre lies at 0.9 - 0.86 = 0.04, so with a height of 0.1 its sole comes out at
    // about y 0.
    Add(leg, Shape("Foot", "Cube", l.feet, {0, -0.86, 0.06}, {l.legWidth + 0.02, 0.1, 0.34}));
    Add(body, leg);
  }
  // By default a capsule torso is 0.5 * 2 = 1.0 tall and a boxy one 0.5 * 1.8 = 0.9, both around
  // the same centre.
  Add(body, Shape("Torso", l.boxy ? "Cube" : "Capsule", l.torso, {0, 1.35, 0},
                  {l.torsoWidth, l.torsoHeight * (l.boxy ? 1.8 : 1.0), l.torsoDepth}));
  J head = Node("Head", {0, 2.0, 0});
  Add(head, Shape("Face", l.boxy ? "Cube" : "Sphere", l.head, {}, {l.headSize, l.headSize, l.headSize}));
  for (const J& e : l.headExtras) Add(head, e);
  Add(body, head);
  for (double side : {-1.0, 1.0}) {
    // The shoulders follow the torso's width: 0.56 puts the arm pivots at x 0.38 on either side,
    // 0.8 puts them at 0.5. Extras have fixed positions, so those meant to sit on the shoulders
    // must be moved by hand when torsoWidth changes.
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
    // The L and R endings tell the two sides apart in the tree; SkinModel drops them when it names
    // a material, so both eyes count as "Eye".
    eyes.push_back(Shape(std::string("Eye") + s, "Sphere", white, {side * spread, y, z}, {size, size, size * 0.6}));
    // The white is size * 0.6 deep, so an offset of size * 0.3 centres the pupil on its front
    // surface and lets half of it stand out. For size 0.2 the white is 0.12 deep and the pupil
    // sits 0.06 ahead of its centre.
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
    // Negating side makes both horns lean outward: the left one turns by +30, the right one by
    // -30. The tip sits 0.1 further out and 0.25 higher but turns by just 10, which gives the
    // bend.
    horns.push_back(Shape(std::string("Horn") + s, "Capsule", color, {side * spread, y, 0}, {0.09, 0.2, 0.09},
                          {0, 0, -side * 30}));
    horns.push_back(Shape(std::string("HornTip") + s, "Capsule", color, {side * (spread + 0.1), y + 0.25, 0},
                          {0.06, 0.12, 0.06}, {0, 0, -side * 10}));
  }
  return horns;
}

// Appends the lists in argument order. That order reaches SkinModel, where the first piece drawn
// in a colour names its material. A bare braced list cannot be deduced for Lists, so callers spell
// out std::vector<J>{...}.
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
    // The foot's centre lies at 0.85 - 0.8 = 0.05, half its height of 0.1, so the sole rests at y
    // 0.
    Add(leg, Shape("Foot", "Cube", l.belly, {0, -0.8, 0.1}, {0.3, 0.1, 0.42}));
    Add(body, leg);
  }
  Add(body, Shape("Torso", "Capsule", l.body, {0, 1.15, 0}, {0.8, 0.65, 0.75}, {80, 0, 0}));
  Add(body, Shape("Belly", "Capsule", l.belly, {0, 1.02, 0.1}, {0.62, 0.5, 0.58}, {80, 0, 0}));
  // The spikes step back and slightly down along the spine, from y 1.55, z 0.3 for the first to y
  // 1.43, z -0.6 for the last, just past the tail's pivot.
  for (int i = 0; i < 4; ++i)
    Add(body, Shape("Spike" + std::to_string(i), "Cube", l.spikes, {0, 1.55 - 0.04 * i, 0.3 - 0.3 * i},
                    {0.06, 0.2, 0.2}, {45, 0, 0}));
  // The three tail pieces are placed from this pivot, so turning it swings them together. The
  // tip's centre ends up at z -0.55 - 1.05 = -1.6 on the body.
  J tail = Node("Tail", {0, 1.1, -0.55});
  Add(tail, Shape("Mesh", "Capsule", l.body, {0, -0.15, -0.45}, {0.4, 0.5, 0.4}, {72, 0, 0}));
  Add(tail, Shape("Tip", "Capsule", l.body, {0, -0.42, -1.05}, {0.22, 0.35, 0.22}, {78, 0, 0}));
  Add(tail, Shape("Spike", "Cube", l.spikes, {0, 0.1, -0.5}, {0.05, 0.16, 0.16}, {45, 0, 0}));
  Add(body, tail);
  // Unlike a biped's, this head is a plain shape with no pivot of its own, and headExtras are
  // placed from the neck's pivot. A nose horn at y 0.62, z 0.8 therefore lies at y 2.07, z 1.3 on
  // the body, and biped head extras cannot be reused here without new positions.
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
  // The tables fill Stats by position: {kForce, 12, 3, 100, 2} means force 12, speed 3, life 100
  // and a fight distance of 2. Reordering these fields would silently change the meaning of the
  // rows.
  int force, speed, life;
  double distanceToFight;  // world units
  // Rows that stop after the distance get true. CreatureComponent writes this flag; WriteEnemies
  // does not, so setting it on an enemy kind has no effect.
  bool isAutoGoToFight = true;
};

// A fighter template: the fighter component and the animator at the root, the model under "Visual" with
// its materials (written under out). skin receives the path of the model's first material slot.
J Fighter(std::string_view name, std::string_view tag, J fighter, const std::string& controller, double size,
          J body, const fs::path& out, SkinStyle style, std::string* skin = nullptr) {
  J root = Node(name);
  root["id"] = "root";
  // Enemies pass an empty tag, which leaves the key out of their root altogether.
  if (!tag.empty()) root["tag"] = tag;
  // The fighter component must stay first, because WriteEnemies comes back to it as components[0].
  root["components"] = J::array({std::move(fighter), Component("Animator", J{{"controller", controller}})});
  // The size goes on the model alone, so the root, which holds the fighter component, is not
  // scaled with it.
  J visual = Node("Visual", {}, {}, {size, size, size});
  visual["id"] = "visual";
  Add(visual, std::move(body));
  // This has to run after the body is added, since it rewrites the pieces it finds under visual,
  // and before visual is moved into root, since it edits this very object. It also means that
  // building a template writes material files as a side effect.
  const std::string first = SkinModel(visual, std::string(name), out, style);
  if (skin) *skin = first;
  Add(root, std::move(visual));
  return J{{"root", root}};
}

J CreatureComponent(const Stats& s) {
  // The ref names the id that Fighter gives the "Visual" node, so the two strings must change
  // together.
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
  // The sleeves take the torso's colour. The humans that mix two faculties overwrite arms after
  // this call.
  BipedLook l{.torso = torso, .legs = limbs, .arms = torso, .hands = kSkin, .feet = "#222222", .head = kSkin};
  // The hair is a little larger than the head's 0.46 and shifted up and back, so it covers the
  // crown and leaves the eyes at z 0.2 uncovered.
  l.headExtras = Join(std::vector<J>{Shape("Hair", "Sphere", "#5B3A21", {0, 0.09, -0.04}, {0.49, 0.34, 0.48})},
                      Eyes(0.1, 0.03, 0.2, 0.08));
  return l;
}

BipedLook Monster(const char* body, const char* limbs) {
  BipedLook l{.torso = body, .legs = limbs, .arms = limbs, .hands = body, .feet = limbs, .head = body};
  // The face extras below are placed for a head of 0.64, whose front lies near z 0.32. Changing
  // headSize alone would sink the eyes, mouth and teeth into the head or leave them floating
  // before it.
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
  // This halo and the one on the body share one colour, so they also share one material. The
  // colour must have eight digits, since that length is what makes SkinModel mark the material
  // transparent.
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
    // Builds the body afresh when called, so the table below holds recipes and not finished trees.
    std::function<J()> body;
    // Points at a controller constant and does not own it; the string must outlive the table.
    const std::string* controller;
    double size = 1;
    SkinStyle style = SkinStyle::Model;
  };
  // BipedLook and DinoLook are unrelated types, so each look is wrapped in a function without
  // arguments that fits Entry::body. The inner lambda keeps a copy made while the table is filled,
  // so changes to a look must come before the table to have an effect.
  auto biped = [](BipedLook l) { return [l] { return BipedBody(l); }; };
  auto dino = [](DinoLook l) { return [l] { return DinoBody(l); }; };

  BipedLook forceHuman = Human(kBlue, "#005F8C");
  forceHuman.torsoWidth = 0.66;
  // Plain assignment is fine here because Human leaves bodyExtras empty.
  forceHuman.bodyExtras = {Shape("Belt", "Cylinder", "#1B2A3A", {0, 1.0, 0}, {0.6, 0.04, 0.44})};
  BipedLook speedHuman = Human(kGreen, "#2E7D4F");
  speedHuman.torsoWidth = 0.5;
  // Appending keeps the hair and eyes that Human has put in headExtras; assigning a new list would
  // drop them.
  speedHuman.headExtras.push_back(Shape("Headband", "Cylinder", kWhite, {0, 0.1, 0}, {0.5, 0.04, 0.5}));
  BipedLook lifeHuman = Human(kRed, "#8C0A00");
  // z 0.21 is half the default torso depth of 0.42, so the bars, 0.02 thick, stand half out of the
  // chest. A deeper torso would swallow them.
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
  // These pieces hang straight on the body, with no "Tail" pivot between as in DinoBody, so their
  // positions count from the body's origin.
  dinoMonster.bodyExtras = {Shape("Tail", "Capsule", kPurple, {0, 0.95, -0.6}, {0.32, 0.5, 0.32}, {72, 0, 0}),
                            Shape("TailTip", "Capsule", kBrown, {0, 0.7, -1.15}, {0.18, 0.3, 0.18}, {78, 0, 0})};
  // The spikes run down the back at y 1.7, 1.45 and 1.2. Their z of -0.3 lies just behind the
  // torso, whose depth of 0.56 ends at -0.28.
  for (int i = 0; i < 3; ++i)
    dinoMonster.bodyExtras.push_back(Shape("Spike" + std::to_string(i), "Cube", kBrown,
                                           {0, 1.7 - 0.25 * i, -0.3}, {0.06, 0.18, 0.18}, {45, 0, 0}));

  BipedLook robot{.torso = "#9AA3AD", .legs = "#6C757D", .arms = "#6C757D", .hands = "#3C4248",
                  .feet = "#3C4248", .head = "#C3CAD2", .boxy = true};
  robot.torsoWidth = 0.7;
  robot.torsoDepth = 0.5;
  robot.headSize = 0.46;
  // The visor sits at z 0.24 because the cube head's front face is at 0.46 / 2 = 0.23; it has to
  // move along if headSize changes.
  robot.headExtras = {Shape("Visor", "Cube", "#7FF6FF", {0, 0.04, 0.24}, {0.36, 0.1, 0.03}),
                      Shape("Antenna", "Cylinder", "#3C4248", {0, 0.33, 0}, {0.04, 0.1, 0.04}),
                      Shape("AntennaTip", "Sphere", "#FF3B30", {0, 0.46, 0}, {0.09, 0.09, 0.09})};
  // The torso's front face is at 0.5 / 2 = 0.25, so the panel at 0.26 stands out slightly and the
  // light at 0.28 sits on the panel.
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
  // The shoulders are centred on the arm pivots, at 0.8 / 2 + 0.1 = 0.5, but belong to the body,
  // so they stay in place when an arm turns.
  titan.bodyExtras = {Shape("ShoulderL", "Sphere", "#8C8279", {-0.5, 1.75, 0}, {0.42, 0.36, 0.4}, {10, 20, 5}),
                      Shape("ShoulderR", "Sphere", "#8C8279", {0.5, 1.75, 0}, {0.4, 0.38, 0.42}, {-8, 30, -6}),
                      Shape("Chest", "Cube", "#857A6E", {0.05, 1.45, 0.22}, {0.5, 0.4, 0.2}, {6, 12, 4}),
                      Shape("CrackA", "Cube", "#FF7A00", {-0.12, 1.3, 0.32}, {0.03, 0.3, 0.02}, {0, 0, 20}),
                      Shape("CrackB", "Cube", "#FF7A00", {0.14, 1.55, 0.32}, {0.02, 0.2, 0.02}, {0, 0, -35})};

  std::vector<J> flames;
  // The flames fan out: x is -0.12, 0 and 0.12 and the turn is 15, 0 and -15, so the outer two
  // lean away from the middle one, which stands 0.08 higher.
  for (int i = 0; i < 3; ++i)
    flames.push_back(Shape("Flame" + std::to_string(i), "Capsule", i == 1 ? "#FFD200" : "#FF9500",
                           {(i - 1) * 0.12, 0.3 + (i == 1 ? 0.08 : 0), 0}, {0.12, 0.2, 0.12}, {0, 0, (1 - i) * 15.0}));
  // The head and the middle flame use the same "#FFD200", so they draw with one material, named
  // "Face" after the piece that comes first in the tree.
  BipedLook solarFire = Solar("#FF6A00", "#FF3D00", "#FFD200", "#FF8C0066", flames);
  BipedLook solarWater = Solar("#2E9BFF", "#1565C0", "#9FE8FF", "#6EC8FF55",
                               {Shape("Drop", "Sphere", "#2E9BFF", {0, 0.3, 0}, {0.18, 0.18, 0.18}),
                                Shape("DropTip", "Capsule", "#2E9BFF", {0, 0.4, 0}, {0.08, 0.1, 0.08})});
  std::vector<J> leaves;
  // The four leaves share one centre and are told apart by their turn about y: 0, 45, 90 and 135.
  // Their alternating greens are also the torso's and the head's colours, so the crown adds no
  // materials.
  for (int i = 0; i < 4; ++i)
    leaves.push_back(Shape("Leaf" + std::to_string(i), "Sphere", i % 2 ? "#A8E063" : "#3CB043", {0, 0.26, 0},
                           {0.4, 0.05, 0.16}, {0, i * 45.0, 20}));
  BipedLook solarLeaf = Solar("#3CB043", "#2E7D32", "#A8E063", "#8BE07855", leaves);

  // A mixed human takes the higher value of its two parents for each stat: SpeedForceHuman has
  // force 12 from ForceHuman, speed 5 from SpeedHuman and life 100, the larger of 100 and 90.
  // Changing a single-faculty human therefore calls for a look at the mixed ones. Rows that leave
  // out the last two fields get size 1 and SkinStyle::Model.
  const Entry entries[] = {
      {"ForceHuman", {kForce, 12, 3, 100, 2}, biped(forceHuman), &kBipedController},
      {"SpeedHuman", {kSpeed, 8, 5, 90, 2}, biped(speedHuman), &kBipedController},
      {"LifeHuman", {kLife, 8, 3, 160, 2}, biped(lifeHuman), &kBipedController},
      {"SpeedForceHuman", {kSpeedForce, 12, 5, 100, 2}, biped(speedForceHuman), &kBipedController},
      {"SpeedLifeHuman", {kSpeedLife, 8, 5, 160, 2}, biped(speedLifeHuman), &kBipedController},
      {"ForceLifeHuman", {kForceLife, 12, 3, 160, 2}, biped(forceLifeHuman), &kBipedController},
      {"ForceDino", {kForce, 18, 3, 180, 2.5}, dino(forceDino), &kDinoController},
      {"SpeedDino", {kSpeed, 12, 6, 160, 2.5}, dino(speedDino), &kDinoController, 0.9},
      {"LifeDino", {kLife, 12, 3, 260, 2.5}, dino(lifeDino), &kDinoController, 1.05},
      {"BasicDino", {kPlacebo, 14, 4, 200, 2.5}, dino(basicDino), &kDinoController},
      {"ForceMonster", {kForce, 24, 3, 240, 2.5}, biped(forceMonster), &kBipedController, 1.1},
      {"SpeedMonster", {kSpeed, 16, 6, 220, 2.5}, biped(speedMonster), &kBipedController, 1.05},
      {"LifeMonster", {kLife, 16, 3, 340, 2.5}, biped(lifeMonster), &kBipedController, 1.15},
      {"BasicMonster", {kPlacebo, 18, 4, 260, 2.5}, biped(basicMonster), &kBipedController, 1.1},
      {"DinoMonster", {kPlacebo, 26, 4, 320, 2.5}, biped(dinoMonster), &kBipedController, 1.2},
      // The robot builder and the titan builder write these stats before the fighter starts.
      {"Robot", {kPlacebo, 10, 2, 300, 6, false}, biped(robot), &kRobotController},
      // The titan's parts leave their bones while it is built: each carries its own renderer.
      {"Titan", {kPlacebo, 6, 1, 600, 3, false}, biped(titan), &kBipedController, 1.8, SkinStyle::Parts},
      {"SolarFire", {kFire, 20, 4, 200, 2}, biped(solarFire), &kBipedController},
      {"SolarWater", {kWater, 14, 5, 240, 2}, biped(solarWater), &kBipedController},
      {"SolarLeaf", {kLeaf, 14, 4, 280, 2}, biped(solarLeaf), &kBipedController},
  };
  std::vector<std::string> names;
  for (const Entry& e : entries) {
    // Fighter runs while the arguments are evaluated, so a creature's materials are written before
    // the template that names them.
    Write(out / "Creatures" / (std::string(e.name) + ".template.json"),
          Fighter(e.name, "Creature", CreatureComponent(e.stats), *e.controller, e.size, e.body(), out, e.style));
    names.push_back(e.name);
  }
  return names;
}

// -------------------------------------------------------------------------------------------[FETUS]
J FetusTemplate(std::string_view name, double maxScale, J visual) {
  // The fetuses do not go through SkinModel: their pieces keep their colours in their own
  // renderers and no material assets are written for them.
  J root = Node(name);
  root["components"] = J::array({Component("Fetus", J{{"maxScale", Vec({maxScale, maxScale, maxScale})}})});
  Add(root, std::move(visual));
  return J{{"root", root}};
}

void WriteFetuses(const fs::path& out) {
  const char* skin = "#F7B7A3";
  // The third argument is a turn, where Fighter passes a scale as the fourth; it tips the whole
  // figure by 15 about x. The dino fetus below is not tipped.
  J human = Node("Visual", {}, {15, 0, 0});
  Add(human, Shape("Body", "Sphere", skin, {0, 0.3, 0}, {0.5, 0.6, 0.45}));
  Add(human, Shape("Head", "Sphere", "#F9C4B0", {0, 0.72, 0.1}, {0.46, 0.46, 0.46}));
  Add(human, Shape("EyeL", "Cube", "#7A4A3A", {-0.09, 0.74, 0.32}, {0.07, 0.015, 0.02}));
  Add(human, Shape("EyeR", "Cube", "#7A4A3A", {0.09, 0.74, 0.32}, {0.07, 0.015, 0.02}));
  // side mirrors the position and the arm's z turn, while the turns about x are the same for both
  // sides and bring the limbs' lower ends forward.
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
  // The spikes follow the curve of the back downwards: y 0.6, 0.46, 0.32 with z -0.18, -0.26,
  // -0.34.
  for (int i = 0; i < 3; ++i)
    Add(dino, Shape("Spike" + std::to_string(i), "Cube", "#8A9A4A", {0, 0.6 - 0.14 * i, -0.18 - 0.08 * i},
                    {0.03, 0.08, 0.08}, {45, 0, 0}));
  Write(out / "Creatures" / "FetusDino.template.json", FetusTemplate("FetusDino", 0.8, dino));
}

// -----------------------------------------------------------------------------------------[ENEMIES]
struct EnemyKind {
  // Names the template file, and Wave spells the same names again, so renaming a kind means
  // changing both places.
  const char* name;
  Stats stats;
  BipedLook look;
  double size;
};

std::vector<EnemyKind> EnemyKinds() {
  BipedLook grunt{.torso = "#5B6B2F", .legs = "#3F4A20", .arms = "#5B6B2F", .hands = "#7D8F45",
                  .feet = "#2A2F18", .head = "#7D8F45"};
  // The last argument of Eyes replaces the white, which gives red eyes; the pupils stay black.
  grunt.headExtras = Join(Eyes(0.1, 0.04, 0.2, 0.09, "#FF2D2D"),
                          std::vector<J>{Shape("EarL", "Cube", "#7D8F45", {-0.26, 0.05, 0}, {0.2, 0.06, 0.08}, {0, 0, 25}),
                                         Shape("EarR", "Cube", "#7D8F45", {0.26, 0.05, 0}, {0.2, 0.06, 0.08}, {0, 0, -25})});
  BipedLook runner{.torso = "#C0652B", .legs = "#7A3B14", .arms = "#C0652B", .hands = "#E08A4F",
                   .feet = "#3A1C0A", .head = "#E08A4F"};
  runner.torsoWidth = 0.46;
  runner.legWidth = 0.18;
  // The eyes must lie further forward than the mask, 0.22 against 0.2, or it would cover them. The
  // pupils are as black as the mask, so both draw with the material named "Mask".
  runner.headExtras = Join(std::vector<J>{Shape("Mask", "Cube", kBlack, {0, 0.04, 0.2}, {0.44, 0.1, 0.06})},
                           Eyes(0.1, 0.04, 0.22, 0.07, "#FFD200"));
  BipedLook brute{.torso = "#7A1E1E", .legs = "#4A1010", .arms = "#7A1E1E", .hands = "#9E3A3A",
                  .feet = "#2A0808", .head = "#9E3A3A"};
  brute.torsoWidth = 0.8;
  brute.torsoDepth = 0.6;
  brute.legWidth = 0.3;
  brute.armWidth = 0.26;
  brute.headSize = 0.4;
  // With a head of 0.4 the front is near z 0.2, so these eyes are smaller and set further back
  // than the grunt's.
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
    std::string skin;
    // Enemies need SkinStyle::Model: the component with id "skin" that is referred to below exists
    // in that style alone, and Parts would also return an empty path.
    J t = Fighter(k.name, "", enemy, kEnemyController, k.size, BipedBody(k.look), out, SkinStyle::Model, &skin);
    // The renderer and the two skins that freezing swaps in its first slot.
    J& fields = t["root"]["components"][0]["fields"];
    fields["skinnedMeshRenderer"] = J{{"ref", "skin"}};
    // Slot 0 holds the torso's colour, so for the grunt this is "Fighters/Materials/Grunt/Torso".
    fields["initialMaterial"] = skin;
    // The same path goes into every kind, and its asset comes from WriteSharedMaterials, not from
    // the skinning of this enemy.
    fields["disabledMaterial"] = kFrozenMaterial;
    Write(out / "Enemies" / (std::string(k.name) + ".template.json"), t);
  }
}

constexpr int kMaxWave = 10;  // enemies per wave at most: every arena has this many enemy positions

// The wave of level 1 to 30: more enemies up to kMaxWave, then harder kinds in place of grunts.
J Wave(int level) {
  // Integer division adds one enemy every second level: 2 at level 1, 3 at level 3, 9 at level 16
  // and the full 10 from level 17 on.
  const int total = std::min(kMaxWave, 1 + (level + 1) / 2);
  // Levels 5, 10, 15 and 25 get one chief, levels 20 and 30 get two.
  const int chiefs = level % 5 == 0 ? (level >= 20 && level % 10 == 0 ? 2 : 1) : 0;
  // The division rounds down, so the first brute comes at level 8, though the test opens at 6; the
  // next follow at 14, 20 and 26.
  const int brutes = level >= 6 ? std::min(4, (level - 2) / 6) : 0;
  // One more runner every four levels, from level 4 up to four runners at level 16.
  const int runners = level >= 4 ? std::min(4, level / 4) : 0;
  // Grunts fill what is left. Level 5 has 4 enemies: a chief, a runner and 2 grunts. Level 30 has
  // 2 + 4 + 4 = 10 others and no grunt, so raising a cap above would push the wave past kMaxWave.
  const int grunts = std::max(0, total - chiefs - brutes - runners);  // the others stay within kMaxWave
  J list = J::array();
  auto add = [&](int n, const char* kind) {
    for (int i = 0; i < n; ++i) list.push_back(std::string("Enemies/") + kind);
  };
  // The order of these calls is the order in the list, with grunts first and chiefs last.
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
  // With exceptions turned off, a file that is absent, empty or malformed yields a discarded
  // value, which the next test catches together with JSON that has no roots.
  J scene = J::parse(in, nullptr, false);
  if (scene.is_discarded() || !scene.contains("roots")) {
    std::fprintf(stderr, "fightergen: %s is not a scene\n", file.string().c_str());
    return false;
  }
  for (J& root : scene["roots"]) {
    if (!root.contains("components")) continue;
    // Only components directly on a root are searched, not those of child objects, and the first
    // ResourcesManager found ends the search.
    for (J& component : root["components"]) {
      if (component.value("type", "") != "ResourcesManager") continue;
      J& fields = component["fields"];
      // A copy for the comparison below; fields itself refers into scene, so the assignments
      // change the scene directly.
      const J before = fields;
      for (const std::string& name : creatures) fields[name] = "Creatures/" + name;
      for (int level = 1; level <= 30; ++level) fields["enemyListLevel" + std::to_string(level)] = Wave(level);
      // Writing would lay the whole file out again in dump's style, so a run that changes nothing
      // leaves it alone and still counts as a success.
      if (fields == before) return true;  // the scene stays as its other writers laid it out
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
  fs::path out = fs::path(OVITRON_ASSETS_DIR) / "Resources";
  for (int i = 1; i < argc; ++i) {
    // "--out" as the last argument has no directory after it and falls through to the usage
    // message, as does an unknown argument. If it is given twice, the last one wins.
    if (std::string_view(argv[i]) == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::fprintf(stderr, "usage: fightergen [--out DIR]\n");
      return 2;
    }
  }
  WriteFighterAnimation(out);
  WriteSharedMaterials(out);
  // The names returned here become fields of the scene, so the creatures have to be written before
  // PatchScene is called.
  std::vector<std::string> creatures = WriteCreatures(out);
  WriteFetuses(out);
  WriteEnemies(out);
  // The scene is looked for under out as well. With a DIR that has no Scenes/Main.scene.json, the
  // content is still written but the exit code is 1; wrong usage gives 2.
  return PatchScene(out / "Scenes" / "Main.scene.json", creatures) ? 0 : 1;
}
