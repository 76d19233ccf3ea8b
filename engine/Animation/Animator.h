#pragma once
// Plays the states of an AnimatorController: named float, int, bool and trigger parameters (with damped
// float sets), layer weights, playback speed; clips move named child transforms by key frames and fire
// named events on the components of this object. Updated by AnimatorSystem in the frame's animation phase.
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
  struct Binding {
    Ref<Transform> target;
    const AnimationCurve3* curve = nullptr;
  };
  struct EventTarget {
    Ref<Component> component;
    const AnimationEvents::Handler* handler = nullptr;
  };

  Param* FindParam(std::string_view name, AnimatorParameterType type, bool warn);
  const Param* FindParam(std::string_view name) const;
  void Bind();
  bool ConditionsMet(const AnimatorTransition& t, float normalizedTime) const;
  void ConsumeTriggers(const AnimatorTransition& t);
  void StartState(int state, float fade);
  void ApplyPose();
  void FireEvents(int state, float from, float to);
  const AnimationClip* ClipOf(int state) const;

  std::unordered_map<std::string, Param> params;
  std::vector<float> layerWeights{1};
  std::vector<std::vector<Binding>> bindings;             // per state
  std::unordered_map<std::string, std::vector<EventTarget>> eventTargets;
  int current = -1;
  float time = 0;  // seconds into the current state
  int previous = -1;
  float previousTime = 0;
  float fadeDuration = 0;
  float fadeElapsed = 0;
  std::vector<std::string> warned;
  bool bound = false;
};

}  // namespace engine
