#pragma once
// Plays the states of an AnimatorController: named float, int, bool and trigger parameters (with damped
// float sets), layer weights, playback speed; clips move named child transforms by key frames and fire
// named events on the components of this object. Updated by AnimatorSystem in the frame's animation phase.
//
// - A state's time is normalised (1 is one pass of its clip). A blend state plays its motions in step: its
//   pass lasts the weighted mean of their lengths, each motion samples the same share of its own clip, and
//   the pose is the weighted mean of theirs (rotations blended as rotations). Its events are those of the
//   heaviest motion.
// - Clips are bound to the transforms they move, and events to the components that take them, once, on
//   the first update. Curves should move bones (pivots), not the parts that hang on them: a part may leave
//   its bone and come back, and it then moves with the bone again.
// - An event that no component of this object takes is reported once, when it first fires.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Animation/AnimationEvents.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Behaviour.h"
#include "engine/World.h"

namespace engine {

class Animator : public Component {
 public:
  AnimatorController* controller = nullptr;
  float speed = 1;  // playback speed multiplier

  void SetFloat(std::string_view name, float value);
  // Moves the parameter toward value, critically damped over dampTime seconds, by deltaTime.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;

  // Jumps to a state by name (normalisedTime 0..1 into it).
  void Play(std::string_view stateName, float normalizedTime = 0);
  const std::string& CurrentStateName() const;
  float CurrentNormalizedTime() const;
  bool IsInTransition() const { return fadeDuration > 0; }

  // Advances by deltaTime seconds (scaled by speed): transitions, pose, events.
  void Advance(float deltaTime);

  void VisitFields(FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Param {
    AnimatorParameterType type = AnimatorParameterType::Float;
    float f = 0;
    int i = 0;
    bool b = false;
    float velocity = 0;  // damped sets
  };
  // One property of one transform, and the curve of each motion of the state that moves it (or nullptr).
  struct Channel {
    Ref<Transform> target;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<const AnimationCurve3*> curves;
  };
  struct StateBinding {
    std::vector<const AnimationClip*> clips;  // one per motion; a plain state has one
    std::vector<Channel> channels;
  };
  // A channel's value at a moment of its state.
  struct Sample {
    Transform* target = nullptr;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    Vector3 value{0};
    Quaternion rotation{1, 0, 0, 0};
  };
  struct EventTarget {
    Ref<Component> component;
    const AnimationEvents::Handler* handler = nullptr;
  };
  struct EventBinding {
    std::vector<EventTarget> targets;
    bool reported = false;  // none takes it, and that was said
  };

  Param* FindParam(std::string_view name, AnimatorParameterType type, bool warn);
  const Param* FindParam(std::string_view name) const;
  void Bind();
  bool ConditionsMet(const AnimatorTransition& t, float normalizedTime) const;
  void ConsumeTriggers(const AnimatorTransition& t);
  void StartState(int state, float fade);
  void ApplyPose();
  void FireEvents(int state, const std::vector<float>& weights, float from, float to);
  void Fire(const AnimationEvent& e);
  // The motion weights of a state for the parameters now.
  void StateWeights(int state, std::vector<float>& out) const;
  // Seconds of one pass of a state with these weights (at least a little above 0).
  float StateLength(int state, const std::vector<float>& weights) const;
  void SamplePose(int state, const std::vector<float>& weights, float phase, std::vector<Sample>& out) const;

  std::unordered_map<std::string, Param> params;
  std::vector<float> layerWeights{1};
  std::vector<StateBinding> bindings;  // per state
  std::unordered_map<std::string, EventBinding> eventTargets;
  int current = -1;
  float phase = 0;  // normalised time of the current state (passes since it started)
  int previous = -1;
  float previousPhase = 0;
  float fadeDuration = 0;
  float fadeElapsed = 0;
  std::vector<std::string> warned;
  std::vector<float> weights, previousWeights;  // per frame, kept for their capacity
  std::vector<Sample> pose, previousPose;
  bool bound = false;
};

}  // namespace engine
