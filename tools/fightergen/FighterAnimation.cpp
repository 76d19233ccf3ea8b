#include "tools/fightergen/FighterAnimation.h"

#include <map>
#include <vector>

// Sections: [RIGS] bones and clip writing, [BIPED] the upright body's motions, [DINO] the tailed body's,
// [CONTROLLERS] states and transitions, [WRITE] which fighter kind gets which clips and events.

namespace fightergen {

namespace {

// --------------------------------------------------------------------------------------------[RIGS]
struct Key {
  double t;
  V3 v;
};
using Keys = std::vector<Key>;

// The bones a rig's clips move: every clip keys all of them (rotations, and the body's position too), so a
// cross-fade or a blend never leaves a limb where another clip put it. Clips move bones only: the parts
// hanging on them follow.
struct Rig {
  std::vector<std::string> bones;  // below "Visual/Body"; "" is the body itself
};
const Rig kBipedRig{{"", "LegL", "LegR", "ArmL", "ArmR", "Head"}};
const Rig kDinoRig{{"", "LegL", "LegR", "ArmL", "ArmR", "Tail", "Neck"}};

// One clip's keys: the body's position, and the rotation (Euler degrees) of the bones named; a bone not
// named rests at (0, 0, 0).
struct Motion {
  double length;
  Keys body;  // position of the body; empty: at rest
  std::map<std::string, Keys> turns;
};

// A hit frame: effect events, then "PunchDamage" with the factor.
struct Hit {
  double t;
  int factor;
};

J ClipJson(const Rig& rig, const Motion& m, const std::vector<Hit>& hits = {},
           const std::vector<std::string>& effects = {}) {
  auto keys = [](const Keys& list) {
    J out = J::array();
    for (const Key& k : list.empty() ? Keys{{0, {}}} : list) out.push_back(J{{"t", k.t}, {"v", Vec(k.v)}});
    return out;
  };
  const std::string body = "Visual/Body";
  J curves = J::array({J{{"path", body}, {"property", 0}, {"keys", keys(m.body)}}});
  for (const std::string& bone : rig.bones) {
    auto it = m.turns.find(bone.empty() ? "Body" : bone);
    curves.push_back(J{{"path", bone.empty() ? body : body + "/" + bone},
                       {"property", 1},
                       {"keys", keys(it == m.turns.end() ? Keys{} : it->second)}});
  }
  J events = J::array();
  for (const Hit& h : hits) {
    for (const std::string& e : effects) events.push_back(J{{"time", h.t}, {"function", e}});
    events.push_back(J{{"time", h.t}, {"function", "PunchDamage"}, {"int", h.factor}});
  }
  J fields{{"length", m.length}, {"loop", true}, {"curves", curves}};
  if (!events.empty()) fields["events"] = events;
  return J{{"type", "AnimationClip"}, {"fields", fields}};
}

// An attack: its motion and its hit frames.
struct Attack {
  Motion motion;
  std::vector<Hit> hits;
};

// -------------------------------------------------------------------------------------------[BIPED]
Motion BipedIdle() {
  return {2, {{0, {}}, {1, {0, 0.03, 0}}, {2, {}}},
          {{"ArmL", {{0, {0, 0, -4}}, {1, {0, 0, -8}}, {2, {0, 0, -4}}}},
           {"ArmR", {{0, {0, 0, 4}}, {1, {0, 0, 8}}, {2, {0, 0, 4}}}},
           {"Head", {{0, {}}, {1, {3, 0, 0}}, {2, {}}}}}};
}

Motion BipedWalk() {
  return {0.8, {{0, {}}, {0.2, {0, 0.05, 0}}, {0.4, {}}, {0.6, {0, 0.05, 0}}, {0.8, {}}},
          {{"Body", {{0, {4, 0, 0}}}},
           {"LegL", {{0, {-30, 0, 0}}, {0.4, {30, 0, 0}}, {0.8, {-30, 0, 0}}}},
           {"LegR", {{0, {30, 0, 0}}, {0.4, {-30, 0, 0}}, {0.8, {30, 0, 0}}}},
           {"ArmL", {{0, {25, 0, -4}}, {0.4, {-25, 0, -4}}, {0.8, {25, 0, -4}}}},
           {"ArmR", {{0, {-25, 0, 4}}, {0.4, {25, 0, 4}}, {0.8, {-25, 0, 4}}}}}};
}

// Turning on the spot: small steps, the body and head leaning into the turn (side -1 left, 1 right).
Motion BipedTurn(double side) {
  return {0.8, {{0, {}}, {0.2, {0, 0.03, 0}}, {0.4, {}}, {0.6, {0, 0.03, 0}}, {0.8, {}}},
          {{"Body", {{0, {0, side * 12, -side * 3}}}},
           {"LegL", {{0, {-12, 0, 0}}, {0.4, {12, 0, 0}}, {0.8, {-12, 0, 0}}}},
           {"LegR", {{0, {12, 0, 0}}, {0.4, {-12, 0, 0}}, {0.8, {12, 0, 0}}}},
           {"ArmL", {{0, {0, 0, -8}}}},
           {"ArmR", {{0, {0, 0, 8}}}},
           {"Head", {{0, {0, side * 15, 0}}}}}};
}

// Arms up, waving, two hops.
Motion BipedWin() {
  return {1.2, {{0, {}}, {0.3, {0, 0.25, 0}}, {0.6, {}}, {0.9, {0, 0.25, 0}}, {1.2, {}}},
          {{"ArmL", {{0, {0, 0, -150}}, {0.6, {0, 0, -165}}, {1.2, {0, 0, -150}}}},
           {"ArmR", {{0, {0, 0, 150}}, {0.6, {0, 0, 165}}, {1.2, {0, 0, 150}}}},
           {"Head", {{0, {-10, 0, 0}}}}}};
}

// Attack0 to Attack4.
std::vector<Attack> BipedAttacks() {
  return {
      // A wind-up and a straight punch of the right arm, the body leaning into it.
      {{0.9, {},
        {{"Body", {{0, {}}, {0.25, {-5, -10, 0}}, {0.4, {12, 15, 0}}, {0.9, {}}}},
         {"LegL", {{0, {-15, 0, 0}}}},
         {"LegR", {{0, {15, 0, 0}}}},
         {"ArmL", {{0, {-20, 0, -10}}, {0.4, {-40, 0, -10}}, {0.9, {-20, 0, -10}}}},
         {"ArmR", {{0, {}}, {0.25, {40, 0, 10}}, {0.4, {-95, 0, 0}}, {0.6, {-95, 0, 0}}, {0.9, {}}}},
         {"Head", {{0, {}}, {0.4, {8, 0, 0}}, {0.9, {}}}}}},
       {{0.4, 1}}},
      // Two quick jabs, left then right, the body twisting with each.
      {{0.8, {},
        {{"Body", {{0, {}}, {0.2, {6, 12, 0}}, {0.375, {}}, {0.55, {6, -12, 0}}, {0.8, {}}}},
         {"LegL", {{0, {-18, 0, 0}}}},
         {"LegR", {{0, {18, 0, 0}}}},
         {"ArmL", {{0, {-30, 0, -5}}, {0.2, {-92, 0, 0}}, {0.35, {-30, 0, -5}}, {0.8, {-30, 0, -5}}}},
         {"ArmR", {{0, {-30, 0, 5}}, {0.4, {-30, 0, 5}}, {0.55, {-92, 0, 0}}, {0.7, {-30, 0, 5}}, {0.8, {-30, 0, 5}}}},
         {"Head", {{0, {5, 0, 0}}}}}},
       {{0.2, 1}, {0.55, 1}}},
      // Both arms raised over the head and brought down in a slam, the body dipping with it.
      {{1.1, {{0, {}}, {0.45, {0, 0.05, 0}}, {0.6, {0, -0.12, 0}}, {0.75, {0, -0.12, 0}}, {1.1, {}}},
        {{"Body", {{0, {}}, {0.45, {-10, 0, 0}}, {0.6, {18, 0, 0}}, {0.75, {18, 0, 0}}, {1.1, {}}}},
         {"LegL", {{0, {-10, 0, 0}}, {0.6, {-25, 0, 0}}, {1.1, {-10, 0, 0}}}},
         {"LegR", {{0, {10, 0, 0}}, {0.6, {20, 0, 0}}, {1.1, {10, 0, 0}}}},
         {"ArmL", {{0, {}}, {0.45, {-170, 0, -10}}, {0.6, {-60, 0, -5}}, {0.75, {-60, 0, -5}}, {1.1, {}}}},
         {"ArmR", {{0, {}}, {0.45, {-170, 0, 10}}, {0.6, {-60, 0, 5}}, {0.75, {-60, 0, 5}}, {1.1, {}}}},
         {"Head", {{0, {}}, {0.45, {-12, 0, 0}}, {0.6, {10, 0, 0}}, {1.1, {}}}}}},
       {{0.6, 2}}},
      // A front kick of the right leg, the arms out for balance.
      {{1.0, {{0, {}}, {0.45, {0, 0.04, -0.05}}, {1.0, {}}},
        {{"Body", {{0, {}}, {0.25, {5, 0, 0}}, {0.45, {-12, 0, 0}}, {0.6, {-12, 0, 0}}, {1.0, {}}}},
         {"LegL", {{0, {}}, {0.45, {8, 0, 0}}, {1.0, {}}}},
         {"LegR", {{0, {}}, {0.25, {25, 0, 0}}, {0.45, {-85, 0, 0}}, {0.6, {-85, 0, 0}}, {1.0, {}}}},
         {"ArmL", {{0, {}}, {0.45, {0, 0, -45}}, {1.0, {}}}},
         {"ArmR", {{0, {}}, {0.45, {0, 0, 45}}, {1.0, {}}}},
         {"Head", {{0, {}}, {0.45, {10, 0, 0}}, {1.0, {}}}}}},
       {{0.45, 3}}},
      // A leap and a two-fisted smash on landing.
      {{1.3, {{0, {}}, {0.2, {0, -0.1, 0}}, {0.5, {0, 0.55, 0.1}}, {0.75, {0, -0.1, 0.2}}, {0.95, {0, -0.1, 0.2}}, {1.3, {}}},
        {{"Body", {{0, {}}, {0.2, {10, 0, 0}}, {0.5, {-12, 0, 0}}, {0.75, {22, 0, 0}}, {0.95, {22, 0, 0}}, {1.3, {}}}},
         {"LegL", {{0, {}}, {0.2, {-20, 0, 0}}, {0.5, {-45, 0, 0}}, {0.75, {-30, 0, 0}}, {1.3, {}}}},
         {"LegR", {{0, {}}, {0.2, {-20, 0, 0}}, {0.5, {10, 0, 0}}, {0.75, {20, 0, 0}}, {1.3, {}}}},
         {"ArmL", {{0, {}}, {0.5, {-175, 0, -15}}, {0.75, {-45, 0, -5}}, {0.95, {-45, 0, -5}}, {1.3, {}}}},
         {"ArmR", {{0, {}}, {0.5, {-175, 0, 15}}, {0.75, {-45, 0, 5}}, {0.95, {-45, 0, 5}}, {1.3, {}}}},
         {"Head", {{0, {}}, {0.5, {-15, 0, 0}}, {0.75, {12, 0, 0}}, {1.3, {}}}}}},
       {{0.75, 4}}},
  };
}

// --------------------------------------------------------------------------------------------[DINO]
Motion DinoIdle() {
  return {2, {{0, {}}, {1, {0, 0.03, 0}}, {2, {}}},
          {{"ArmL", {{0, {10, 0, 0}}}},
           {"ArmR", {{0, {10, 0, 0}}}},
           {"Tail", {{0, {0, -8, 0}}, {1, {0, 8, 0}}, {2, {0, -8, 0}}}},
           {"Neck", {{0, {}}, {1, {-4, 0, 0}}, {2, {}}}}}};
}

Motion DinoWalk() {
  return {0.8, {{0, {}}, {0.2, {0, 0.06, 0}}, {0.4, {}}, {0.6, {0, 0.06, 0}}, {0.8, {}}},
          {{"Body", {{0, {0, -3, 0}}, {0.4, {0, 3, 0}}, {0.8, {0, -3, 0}}}},
           {"LegL", {{0, {-28, 0, 0}}, {0.4, {28, 0, 0}}, {0.8, {-28, 0, 0}}}},
           {"LegR", {{0, {28, 0, 0}}, {0.4, {-28, 0, 0}}, {0.8, {28, 0, 0}}}},
           {"ArmL", {{0, {10, 0, 0}}}},
           {"ArmR", {{0, {10, 0, 0}}}},
           {"Tail", {{0, {0, 14, 0}}, {0.4, {0, -14, 0}}, {0.8, {0, 14, 0}}}},
           {"Neck", {{0, {4, 0, 0}}, {0.4, {-2, 0, 0}}, {0.8, {4, 0, 0}}}}}};
}

// Turning on the spot: the neck leads, the tail swings the other way.
Motion DinoTurn(double side) {
  return {0.8, {{0, {}}, {0.2, {0, 0.04, 0}}, {0.4, {}}, {0.6, {0, 0.04, 0}}, {0.8, {}}},
          {{"Body", {{0, {0, side * 10, 0}}}},
           {"LegL", {{0, {-12, 0, 0}}, {0.4, {12, 0, 0}}, {0.8, {-12, 0, 0}}}},
           {"LegR", {{0, {12, 0, 0}}, {0.4, {-12, 0, 0}}, {0.8, {12, 0, 0}}}},
           {"ArmL", {{0, {10, 0, 0}}}},
           {"ArmR", {{0, {10, 0, 0}}}},
           {"Tail", {{0, {0, -side * 20, 0}}}},
           {"Neck", {{0, {0, side * 18, 0}}}}}};
}

// Head up in a roar, tail raised, hopping.
Motion DinoWin() {
  return {1.2, {{0, {}}, {0.3, {0, 0.2, 0}}, {0.6, {}}, {0.9, {0, 0.2, 0}}, {1.2, {}}},
          {{"Body", {{0, {-5, 0, 0}}}},
           {"ArmL", {{0, {-40, 0, 0}}}},
           {"ArmR", {{0, {-40, 0, 0}}}},
           {"Tail", {{0, {20, -10, 0}}, {0.6, {20, 10, 0}}, {1.2, {20, -10, 0}}}},
           {"Neck", {{0, {-35, 0, 0}}, {0.6, {-45, 0, 0}}, {1.2, {-35, 0, 0}}}}}};
}

std::vector<Attack> DinoAttacks() {
  return {
      // Rears back and bites forward, the tail swinging against the lunge.
      {{0.8, {},
        {{"Body", {{0, {}}, {0.25, {-6, 0, 0}}, {0.4, {10, 0, 0}}, {0.8, {}}}},
         {"LegL", {{0, {-10, 0, 0}}}},
         {"LegR", {{0, {10, 0, 0}}}},
         {"ArmL", {{0, {10, 0, 0}}, {0.4, {-40, 0, 0}}, {0.8, {10, 0, 0}}}},
         {"ArmR", {{0, {10, 0, 0}}, {0.4, {-40, 0, 0}}, {0.8, {10, 0, 0}}}},
         {"Tail", {{0, {}}, {0.25, {0, 25, 0}}, {0.4, {0, -15, 0}}, {0.8, {}}}},
         {"Neck", {{0, {}}, {0.25, {-25, 0, 0}}, {0.4, {35, 0, 0}}, {0.55, {35, 0, 0}}, {0.8, {}}}}}},
       {{0.4, 1}}},
      // Two quick snaps of the jaws.
      {{0.8, {},
        {{"Body", {{0, {}}, {0.2, {6, 0, 0}}, {0.375, {}}, {0.55, {6, 0, 0}}, {0.8, {}}}},
         {"LegL", {{0, {-10, 0, 0}}}},
         {"LegR", {{0, {10, 0, 0}}}},
         {"ArmL", {{0, {10, 0, 0}}}},
         {"ArmR", {{0, {10, 0, 0}}}},
         {"Tail", {{0, {0, 10, 0}}, {0.375, {0, -10, 0}}, {0.8, {0, 10, 0}}}},
         {"Neck", {{0, {-10, 0, 0}}, {0.2, {32, 0, 0}}, {0.375, {-10, 0, 0}}, {0.55, {32, 0, 0}}, {0.8, {-10, 0, 0}}}}}},
       {{0.2, 1}, {0.55, 1}}},
      // A spin that whips the tail round.
      {{1.0, {},
        {{"Body", {{0, {}}, {0.3, {0, -40, 0}}, {0.5, {0, 60, 0}}, {0.65, {0, 60, 0}}, {1.0, {}}}},
         {"LegL", {{0, {}}, {0.5, {-15, 0, 0}}, {1.0, {}}}},
         {"LegR", {{0, {}}, {0.5, {15, 0, 0}}, {1.0, {}}}},
         {"ArmL", {{0, {10, 0, 0}}}},
         {"ArmR", {{0, {10, 0, 0}}}},
         {"Tail", {{0, {}}, {0.3, {0, 40, 0}}, {0.5, {10, -55, 0}}, {0.65, {10, -55, 0}}, {1.0, {}}}},
         {"Neck", {{0, {}}, {0.5, {0, -20, 0}}, {1.0, {}}}}}},
       {{0.5, 2}}},
      // Backs off and charges head first.
      {{1.0, {{0, {}}, {0.3, {0, 0, -0.25}}, {0.5, {0, 0, 0.45}}, {0.6, {0, 0, 0.45}}, {1.0, {}}},
        {{"Body", {{0, {}}, {0.3, {-8, 0, 0}}, {0.5, {14, 0, 0}}, {0.6, {14, 0, 0}}, {1.0, {}}}},
         {"LegL", {{0, {}}, {0.3, {20, 0, 0}}, {0.5, {-30, 0, 0}}, {1.0, {}}}},
         {"LegR", {{0, {}}, {0.3, {-20, 0, 0}}, {0.5, {25, 0, 0}}, {1.0, {}}}},
         {"ArmL", {{0, {10, 0, 0}}, {0.5, {-30, 0, 0}}, {1.0, {10, 0, 0}}}},
         {"ArmR", {{0, {10, 0, 0}}, {0.5, {-30, 0, 0}}, {1.0, {10, 0, 0}}}},
         {"Tail", {{0, {}}, {0.5, {15, 0, 0}}, {1.0, {}}}},
         {"Neck", {{0, {}}, {0.3, {-15, 0, 0}}, {0.5, {28, 0, 0}}, {0.6, {28, 0, 0}}, {1.0, {}}}}}},
       {{0.5, 3}}},
      // A jump and a stomp that shakes the ground.
      {{1.2, {{0, {}}, {0.2, {0, -0.08, 0}}, {0.5, {0, 0.45, 0}}, {0.7, {0, -0.1, 0}}, {0.85, {0, -0.1, 0}}, {1.2, {}}},
        {{"Body", {{0, {}}, {0.5, {-12, 0, 0}}, {0.7, {12, 0, 0}}, {1.2, {}}}},
         {"LegL", {{0, {}}, {0.5, {-25, 0, 0}}, {0.7, {5, 0, 0}}, {1.2, {}}}},
         {"LegR", {{0, {}}, {0.5, {-25, 0, 0}}, {0.7, {5, 0, 0}}, {1.2, {}}}},
         {"ArmL", {{0, {10, 0, 0}}, {0.5, {-50, 0, 0}}, {0.7, {20, 0, 0}}, {1.2, {10, 0, 0}}}},
         {"ArmR", {{0, {10, 0, 0}}, {0.5, {-50, 0, 0}}, {0.7, {20, 0, 0}}, {1.2, {10, 0, 0}}}},
         {"Tail", {{0, {}}, {0.5, {25, 0, 0}}, {0.7, {-10, 0, 0}}, {1.2, {}}}},
         {"Neck", {{0, {}}, {0.5, {-30, 0, 0}}, {0.7, {20, 0, 0}}, {1.2, {}}}}}},
       {{0.7, 4}}},
  };
}

// -------------------------------------------------------------------------------------[CONTROLLERS]
constexpr int kAttackCount = 5;
constexpr double kHalfPi = 1.5707963267948966;

J Cond(const char* parameter, int mode, double threshold) {
  return J{{"parameter", parameter}, {"mode", mode}, {"threshold", threshold}};
}
constexpr int kIf = 0, kGreater = 2, kLess = 3;

// locomotion: the folder of the idle, walk, turn and win clips; attacks: the folder of Attack0..4.
J Controller(const std::string& locomotion, const std::string& attacks) {
  J parameters = J::array({J{{"name", "Forward"}, {"type", 0}}, J{{"name", "Turn"}, {"type", 0}},
                           J{{"name", "Attacks"}, {"type", 0}, {"float", -1.0}}, J{{"name", "Win"}, {"type", 2}}});
  auto motion = [&](const char* clip, double turn, double forward) {
    return J{{"clip", locomotion + "/" + clip}, {"position", J::array({turn, forward})}};
  };
  J blend{{"type", 1},
          {"parameterX", "Turn"},
          {"parameterY", "Forward"},
          {"motions", J::array({motion("Idle", 0, 0), motion("Walk", 0, 1), motion("TurnLeft", -kHalfPi, 0),
                                motion("TurnRight", kHalfPi, 0)})}};
  J states = J::array({J{{"name", "Locomotion"}, {"blend", blend}}});
  for (int k = 0; k < kAttackCount; ++k)
    states.push_back(J{{"name", "Attack" + std::to_string(k)}, {"clip", attacks + "/Attack" + std::to_string(k)}});
  states.push_back(J{{"name", "Win"}, {"clip", locomotion + "/Win"}});

  auto transition = [](const std::string& from, const std::string& to, J conditions, double duration) {
    return J{{"from", from}, {"to", to}, {"conditions", std::move(conditions)}, {"duration", duration}};
  };
  J transitions = J::array({transition("Any", "Win", J::array({Cond("Win", kIf, 0)}), 0.2)});
  // From locomotion the highest attack whose lower bound the value passes: no value above -0.5 is left out.
  for (int k = kAttackCount - 1; k >= 0; --k)
    transitions.push_back(transition("Locomotion", "Attack" + std::to_string(k),
                                     J::array({Cond("Attacks", kGreater, k - 0.5)}), 0.1));
  // Between attacks, the one whose range holds the value; on a boundary the clip playing goes on.
  for (int k = 0; k < kAttackCount; ++k) {
    J range = J::array({Cond("Attacks", kGreater, k - 0.5)});
    if (k + 1 < kAttackCount) range.push_back(Cond("Attacks", kLess, k + 0.5));
    for (int j = 0; j < kAttackCount; ++j)
      if (j != k)
        transitions.push_back(transition("Attack" + std::to_string(j), "Attack" + std::to_string(k), range, 0.1));
  }
  for (int k = 0; k < kAttackCount; ++k)
    transitions.push_back(
        transition("Attack" + std::to_string(k), "Locomotion", J::array({Cond("Attacks", kLess, -0.5)}), 0.15));
  return J{{"type", "AnimatorController"},
           {"fields",
            {{"parameters", parameters}, {"states", states}, {"defaultState", "Locomotion"}, {"transitions", transitions}}}};
}

// -------------------------------------------------------------------------------------------[WRITE]
// The effect events of each attack's hits, by attack value.
using EffectTable = std::vector<std::vector<std::string>>;
const EffectTable kCreatureEffects = {
    {"FxSimpleImpact"}, {"FxSlashRed"}, {"FxJumpImpact"}, {"FxRedHitImpact"}, {"FxJumpImpact", "FxRedHitImpact"}};
const EffectTable kRobotEffects(kAttackCount, {"FxLaserImpact"});
const EffectTable kEnemyEffects = {
    {"FxSimpleImpact"}, {"FxSimpleImpact"}, {"FxJumpImpact"}, {"FxSimpleImpact"}, {"FxJumpImpact"}};

void WriteAttacks(const fs::path& dir, const Rig& rig, const std::vector<Attack>& attacks, const EffectTable& effects) {
  for (int k = 0; k < kAttackCount; ++k)
    Write(dir / ("Attack" + std::to_string(k) + ".asset.json"),
          ClipJson(rig, attacks[static_cast<size_t>(k)].motion, attacks[static_cast<size_t>(k)].hits,
                   effects[static_cast<size_t>(k)]));
}

void WriteLocomotion(const fs::path& dir, const Rig& rig, const Motion& idle, const Motion& walk,
                     const Motion& left, const Motion& right, const Motion& win) {
  Write(dir / "Idle.asset.json", ClipJson(rig, idle));
  Write(dir / "Walk.asset.json", ClipJson(rig, walk));
  Write(dir / "TurnLeft.asset.json", ClipJson(rig, left));
  Write(dir / "TurnRight.asset.json", ClipJson(rig, right));
  Write(dir / "Win.asset.json", ClipJson(rig, win));
}

}  // namespace

void WriteFighterAnimation(const fs::path& out) {
  const std::string biped = "Fighters/Biped", dino = "Fighters/Dino", robot = "Fighters/Robot",
                    enemy = "Fighters/Enemy";
  WriteLocomotion(out / biped, kBipedRig, BipedIdle(), BipedWalk(), BipedTurn(-1), BipedTurn(1), BipedWin());
  WriteAttacks(out / biped, kBipedRig, BipedAttacks(), kCreatureEffects);
  WriteAttacks(out / robot, kBipedRig, BipedAttacks(), kRobotEffects);
  WriteAttacks(out / enemy, kBipedRig, BipedAttacks(), kEnemyEffects);
  WriteLocomotion(out / dino, kDinoRig, DinoIdle(), DinoWalk(), DinoTurn(-1), DinoTurn(1), DinoWin());
  WriteAttacks(out / dino, kDinoRig, DinoAttacks(), kCreatureEffects);
  Write(out / (kBipedController + ".asset.json"), Controller(biped, biped));
  Write(out / (kRobotController + ".asset.json"), Controller(biped, robot));
  Write(out / (kEnemyController + ".asset.json"), Controller(biped, enemy));
  Write(out / (kDinoController + ".asset.json"), Controller(dino, dino));
}

}  // namespace fightergen
