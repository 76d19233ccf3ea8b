/*
 * Describes a state machine as plain data. Animator copies the parameter defaults for itself but
 * reads states and transitions in place, so a change to them reaches each Animator using the
 * asset. States and parameters are referred to by name, and loading checks none of these names;
 * one that doesn't resolve shows only when Animator looks it up.
 */
#pragma once
// States, parameters and transitions of an Animator: a data asset ("<path>.asset.json", type
// "AnimatorController").
#include <string>
#include <vector>

#include "engine/Animation/AnimationClip.h"
#include "engine/DataAsset.h"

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

struct AnimatorState {
  std::string name;
  // May be null: the state then moves nothing and counts as 1 second long.
  AnimationClip* clip = nullptr;
  float speed = 1;
  void VisitFields(FieldVisitor& f) {
    f.Field("name", name);
    f.Field("clip", clip);
    f.Field("speed", speed);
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
