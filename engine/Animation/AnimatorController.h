#pragma once
// States, parameters and transitions of an Animator: a data asset ("<path>.asset.json", type
// "AnimatorController"). A state plays one clip, or blends several by float parameters:
//   {"name": "Locomotion", "blend": {"type": 1, "parameterX": "Turn", "parameterY": "Forward", "motions": [
//     {"clip": "Fighters/Biped/Idle", "position": [0, 0]}, {"clip": "Fighters/Biped/Walk", "position": [0, 1]}]}}
// Type 0 (1D) places each motion at a "threshold" on parameterX: the two neighbours of the value share it
// linearly, and beyond the ends the end motion plays alone. Type 1 (2D) places each motion at a "position"
// on (parameterX, parameterY) and weighs them by gradient bands: a motion's weight falls linearly from 1 at
// its own place to 0 at each other motion's place (the smallest of those bands counts), and the weights are
// then scaled to sum to 1; at a motion's place it plays alone.
#include <string>
#include <vector>

#include "engine/Animation/AnimationClip.h"
#include "engine/DataAsset.h"
#include "engine/Math.h"

namespace engine {

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

struct AnimatorParameterDef {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  // Only the default matching type has an effect; a trigger starts from defaultBool.
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
  void VisitFields(FieldVisitor& f) {
    f.Field("name", name);
    f.Field("type", type);
    f.Field("float", defaultFloat);
    f.Field("int", defaultInt);
    f.Field("bool", defaultBool);
  }
};

// If and IfNot read the bool and ignore threshold; the others compare against it, with Greater and
// Less excluding equality.
enum class ConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
  void VisitFields(FieldVisitor& f) {
    f.Field("parameter", parameter);
    f.Field("mode", mode);
    f.Field("threshold", threshold);
  }
};

enum class BlendType { OneD = 0, TwoD = 1 };

struct BlendMotion {
  AnimationClip* clip = nullptr;
  float threshold = 0;   // 1D: its place on parameterX
  Vector2 position{0};   // 2D: its place on (parameterX, parameterY)
  void VisitFields(FieldVisitor& f) {
    f.Field("clip", clip);
    f.Field("threshold", threshold);
    f.Field("position", position);
  }
};

struct BlendTree {
  BlendType type = BlendType::OneD;
  std::string parameterX, parameterY;
  std::vector<BlendMotion> motions;  // 1D: sorted by threshold at load

  // The weight of each motion at (x, y) (y unused in 1D), summing to 1; empty without motions.
  void Weights(float x, float y, std::vector<float>& out) const;
  void VisitFields(FieldVisitor& f);
};

struct AnimatorState {
  std::string name;
  AnimationClip* clip = nullptr;  // played when the state has no blend motions
  float speed = 1;
  BlendTree blend;
  bool IsBlend() const { return !blend.motions.empty(); }
  void VisitFields(FieldVisitor& f) {
    f.Field("name", name);
    f.Field("clip", clip);
    f.Field("speed", speed);
    f.Field("blend", blend);
  }
};

struct AnimatorTransition {
  std::string from;  // "" or "Any": from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;    // normalised time of the source state
  // 0 or less cuts straight to the target state.
  float duration = 0.1f; // seconds of cross-fade
  void VisitFields(FieldVisitor& f) {
    f.Field("from", from);
    f.Field("to", to);
    f.Field("conditions", conditions);
    f.Field("hasExitTime", hasExitTime);
    f.Field("exitTime", exitTime);
    f.Field("duration", duration);
  }
};

class AnimatorController : public DataAsset {
 public:
  std::vector<AnimatorParameterDef> parameters;
  std::vector<AnimatorState> states;
  std::string defaultState;  // first state when empty
  // Order matters: the first transition that can be taken wins.
  std::vector<AnimatorTransition> transitions;

  int FindState(const std::string& name) const;
  void VisitFields(FieldVisitor& f) override;
};

}  // namespace engine
