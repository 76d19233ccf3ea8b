/*
 * Each frame turns a state's time, parameters and key frames into local transforms and event
 * calls. Awake fills the parameters and picks a start state; the first Advance binds clips to
 * transforms and handlers, and SamplePose and FireEvents depend on those bindings. Advance then
 * works in a fixed order: move the phase, fire the events it passed, age the fade, take at most
 * one transition, write the pose. The setters only change stored parameters, which blend weights
 * and transition conditions read on the next Advance. State indexes are shared between the
 * controller's state list and the bindings.
 */
#include "engine/Animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation/AnimatorSystem.h"
#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Guarded.h"

namespace engine {

static const bool registered = RegisterComponent<Animator>("Animator");

namespace {
const char* TypeWord(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "";
}
}  // namespace

void Animator::VisitFields(FieldVisitor& v) {
  v.Field("controller", controller);
  v.Field("speed", speed);
}

// Starts from the controller's defaults, dropping earlier parameter values. With no controller or
// no states, current stays -1 and Advance returns at once.
void Animator::Awake() {
  params.clear();
  if (!controller) return;
  for (const AnimatorParameterDef& d : controller->parameters)
    params[d.name] = Param{d.type, d.defaultFloat, d.defaultInt, d.defaultBool, 0};
  // An empty default name means the first state. A name that is not found gives a negative index,
  // which is logged and replaced by 0.
  int start = controller->defaultState.empty() ? 0 : controller->FindState(controller->defaultState);
  if (start < 0) {
    Debug::LogError("Animator on '" + gameObject->name + "': default state '" + controller->defaultState +
                    "' does not exist; starting in the first state");
    start = 0;
  }
  if (!controller->states.empty()) StartState(start, 0);
}

void Animator::OnEnable() { AnimatorSystem::Of(*gameObject->world).Add(this); }
void Animator::OnDisable() {
  // The system is looked up as a pointer because there may be none, and then there is no list to
  // leave.
  if (auto* sys = gameObject->world->GetSystem<AnimatorSystem>()) sys->Remove(this);
}

// A parameter of another type counts as missing, so a setter cannot write the wrong member of
// Param.
Animator::Param* Animator::FindParam(std::string_view paramName, AnimatorParameterType type, bool warn) {
  auto it = params.find(std::string(paramName));
  if (it != params.end() && it->second.type == type) return &it->second;
  if (warn) {
    // The key joins type and name, such as "float:Speed", so a setter called every frame warns
    // once, while the same name used with another type still gets its own warning.
    std::string key = std::string(TypeWord(type)) + ":" + std::string(paramName);
    if (std::find(warned.begin(), warned.end(), key) == warned.end()) {
      warned.push_back(key);
      Debug::LogWarning("Animator on '" + gameObject->name + "' has no " + TypeWord(type) + " parameter '" +
                        std::string(paramName) + "'");
    }
  }
  return nullptr;
}

const Animator::Param* Animator::FindParam(std::string_view paramName) const {
  auto it = params.find(std::string(paramName));
  return it == params.end() ? nullptr : &it->second;
}

bool Animator::HasParameter(std::string_view paramName) const { return FindParam(paramName) != nullptr; }

void Animator::SetFloat(std::string_view paramName, float value) {
  if (Param* p = FindParam(paramName, AnimatorParameterType::Float, true)) p->f = value;
}
void Animator::SetFloat(std::string_view paramName, float value, float dampTime, float deltaTime) {
  // The velocity carries over from one damped call to the next, so the motion stays smooth when
  // this is called once per frame. A dampTime of 0 or less sets the value directly.
  if (Param* p = FindParam(paramName, AnimatorParameterType::Float, true))
    p->f = dampTime <= 0 ? value : math::SmoothDamp(p->f, value, p->velocity, dampTime, deltaTime);
}
float Animator::GetFloat(std::string_view paramName) const {
  const Param* p = FindParam(paramName);
  return p && p->type == AnimatorParameterType::Float ? p->f : 0.0f;
}
void Animator::SetInteger(std::string_view paramName, int value) {
  if (Param* p = FindParam(paramName, AnimatorParameterType::Int, true)) p->i = value;
}
int Animator::GetInteger(std::string_view paramName) const {
  const Param* p = FindParam(paramName);
  return p && p->type == AnimatorParameterType::Int ? p->i : 0;
}
void Animator::SetBool(std::string_view paramName, bool value) {
  if (Param* p = FindParam(paramName, AnimatorParameterType::Bool, true)) p->b = value;
}
bool Animator::GetBool(std::string_view paramName) const {
  const Param* p = FindParam(paramName);
  // A trigger can be read as a bool: it is true from SetTrigger until a transition consumes it or
  // ResetTrigger clears it.
  return p && (p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger) && p->b;
}
void Animator::SetTrigger(std::string_view paramName) {
  if (Param* p = FindParam(paramName, AnimatorParameterType::Trigger, true)) p->b = true;
}
void Animator::ResetTrigger(std::string_view paramName) {
  if (Param* p = FindParam(paramName, AnimatorParameterType::Trigger, true)) p->b = false;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0) return;
  // Layers skipped while growing get weight 0: setting layer 3 when only layer 0 exists leaves
  // layers 1 and 2 at 0. Only layer 0 affects the pose here.
  if (static_cast<size_t>(layer) >= layerWeights.size()) layerWeights.resize(static_cast<size_t>(layer) + 1, 0.0f);
  layerWeights[static_cast<size_t>(layer)] = math::Clamp01(weight);
}
float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && static_cast<size_t>(layer) < layerWeights.size() ? layerWeights[static_cast<size_t>(layer)] : 0.0f;
}

const std::string& Animator::CurrentStateName() const {
  // The function returns a reference, so the empty result needs storage that outlives the call.
  static const std::string none;
  return controller && current >= 0 ? controller->states[static_cast<size_t>(current)].name : none;
}

// Gives one weight per motion, in the order of the state's bound clips. An invalid state gives an
// empty list, which StateLength and SamplePose treat as no motion.
void Animator::StateWeights(int state, std::vector<float>& out) const {
  out.clear();
  if (!controller || state < 0 || static_cast<size_t>(state) >= controller->states.size()) return;
  const AnimatorState& s = controller->states[static_cast<size_t>(state)];
  if (!s.IsBlend()) {
    out.push_back(1.0f);
    return;
  }
  s.blend.Weights(GetFloat(s.blend.parameterX), GetFloat(s.blend.parameterY), out);
}

// Clips of 1 s and 3 s with weights 0.25 and 0.75 give a pass of 2.5 s. Dividing by the weight
// actually used leaves motions without a clip out of the mean.
float Animator::StateLength(int state, const std::vector<float>& w) const {
  float length = 0, weight = 0;
  if (state >= 0 && static_cast<size_t>(state) < bindings.size()) {
    const std::vector<const AnimationClip*>& clips = bindings[static_cast<size_t>(state)].clips;
    for (size_t m = 0; m < clips.size() && m < w.size(); ++m)
      if (clips[m]) {
        length += w[m] * clips[m]->length;
        weight += w[m];
      }
  } else if (controller && state >= 0 && static_cast<size_t>(state) < controller->states.size()) {
    if (const AnimationClip* clip = controller->states[static_cast<size_t>(state)].clip) return clip->length;
  }
  // Advance divides by this result, so it is kept above 0 even for clips of no length. A state
  // with nothing to play passes in one second.
  return weight > 0 ? std::max(length / weight, 1e-4f) : 1.0f;
}

float Animator::CurrentNormalizedTime() const { return std::max(0.0f, phase); }

void Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!controller) return;
  int s = controller->FindState(std::string(stateName));
  if (s < 0) {
    Debug::LogWarning("Animator on '" + gameObject->name + "' has no state '" + std::string(stateName) + "'");
    return;
  }
  StartState(s, 0);
  // Must follow StartState, which resets the phase.
  phase = math::Clamp01(normalizedTime);
}

// A fade above 0 keeps the current state as the outgoing one, at the phase it had reached;
// otherwise the change is a cut. Only one outgoing state is held, so a transition taken during a
// fade drops the older state and fades from the newer one alone.
void Animator::StartState(int state, float fade) {
  previous = fade > 0 ? current : -1;
  // Saved before phase is reset below, or the outgoing state would jump back to its start.
  previousPhase = phase;
  current = state;
  phase = -1e-6f;  // events at 0 fire on the first advance
  fadeDuration = std::max(0.0f, fade);
  fadeElapsed = 0;
}

// Runs once, as nothing here clears bound. The channels keep pointers to the clips' curves, so the
// controller's states and the clips' curve lists must not be changed or resized afterwards.
void Animator::Bind() {
  bound = true;
  bindings.assign(controller->states.size(), {});
  eventTargets.clear();
  for (size_t s = 0; s < controller->states.size(); ++s) {
    const AnimatorState& state = controller->states[s];
    StateBinding& binding = bindings[s];
    if (state.IsBlend())
      for (const BlendMotion& m : state.blend.motions) binding.clips.push_back(m.clip);
    else
      binding.clips.push_back(state.clip);
    for (size_t m = 0; m < binding.clips.size(); ++m) {
      const AnimationClip* clip = binding.clips[m];
      if (!clip) continue;
      for (const AnimationCurve3& c : clip->curves) {
        Transform* target = c.path.empty() ? transform : transform->Find(c.path);
        if (!target) {
          Debug::LogWarning("Animator on '" + gameObject->name + "': clip '" + clip->name + "' moves '" + c.path +
                            "', which is not a child; ignored");
          continue;
        }
        // Motions that move the same property of the same transform share a channel, which lets
        // SamplePose blend them. A new channel starts with a null curve for each motion, and each
        // motion fills in its own slot.
        auto same = [&](const Channel& ch) { return ch.target.Get() == target && ch.property == c.property; };
        auto it = std::find_if(binding.channels.begin(), binding.channels.end(), same);
        if (it == binding.channels.end()) {
          binding.channels.push_back(Channel{target, c.property, std::vector<const AnimationCurve3*>(binding.clips.size())});
          it = binding.channels.end() - 1;
        }
        it->curves[m] = &c;
      }
      for (const AnimationEvent& e : clip->events) {
        // Handlers depend only on the function name and this object's components, so the first
        // event with a name resolves it for all clips. A component added after binding gets no
        // events.
        if (eventTargets.count(e.functionName)) continue;
        std::vector<EventTarget>& targets = eventTargets[e.functionName].targets;
        for (const auto& comp : gameObject->Components())
          if (const AnimationEvents::Handler* h = AnimationEvents::Find(comp->TypeKey(), e.functionName))
            targets.push_back({comp.get(), h});
      }
    }
  }
}

bool Animator::ConditionsMet(const AnimatorTransition& t, float normalizedTime) const {
  // A transition with neither conditions nor an exit time is never taken; otherwise it would fire
  // on every update.
  if (t.conditions.empty() && !t.hasExitTime) return false;
  // The time counts passes and is not wrapped: with an exit time of 0.9, a looping state at 1.1
  // still qualifies.
  if (t.hasExitTime && normalizedTime < t.exitTime) return false;
  for (const AnimatorCondition& c : t.conditions) {
    const Param* p = FindParam(c.parameter);
    // An unknown parameter blocks the transition without a warning.
    if (!p) return false;
    float value = p->type == AnimatorParameterType::Float ? p->f
                  : p->type == AnimatorParameterType::Int ? static_cast<float>(p->i)
                                                          : (p->b ? 1.0f : 0.0f);
    switch (c.mode) {
      case ConditionMode::If: if (!p->b) return false; break;
      case ConditionMode::IfNot: if (p->b) return false; break;
      case ConditionMode::Greater: if (!(value > c.threshold)) return false; break;
      case ConditionMode::Less: if (!(value < c.threshold)) return false; break;
      case ConditionMode::Equals: if (value != c.threshold) return false; break;
      case ConditionMode::NotEqual: if (value == c.threshold) return false; break;
    }
  }
  return true;
}

// Clears only triggers, so one SetTrigger leads to one transition, while bools keep their value.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    auto it = params.find(c.parameter);
    if (it != params.end() && it->second.type == AnimatorParameterType::Trigger) it->second.b = false;
  }
}

void Animator::Fire(const AnimationEvent& e) {
  auto it = eventTargets.find(e.functionName);
  if (it == eventTargets.end()) return;
  EventBinding& binding = it->second;
  if (binding.targets.empty() && !binding.reported) {
    binding.reported = true;
    Debug::LogWarning("Animator on '" + gameObject->name + "': no component takes the event '" + e.functionName + "'");
  }
  // The component may have gone since binding, so the reference is resolved at each call and an
  // empty one is skipped.
  for (EventTarget& t : binding.targets)
    if (Component* c = t.component.Get()) Guarded(*c, e.functionName, [&] { (*t.handler)(c, e); });
}

// Takes a span in passes and fires what lies after from and up to and including to. Since the next
// span starts where this one ended, an event on the border fires once. Paused or backward playback
// fires nothing.
void Animator::FireEvents(int state, const std::vector<float>& w, float from, float to) {
  if (state < 0 || static_cast<size_t>(state) >= bindings.size() || to <= from) return;
  const std::vector<const AnimationClip*>& clips = bindings[static_cast<size_t>(state)].clips;
  size_t heaviest = 0;
  for (size_t m = 1; m < clips.size() && m < w.size(); ++m)
    if (w[m] > w[heaviest]) heaviest = m;
  const AnimationClip* clip = heaviest < clips.size() ? clips[heaviest] : nullptr;
  if (!clip || clip->events.empty()) return;
  const float length = clip->length;
  from *= length;
  to *= length;
  if (!clip->loop) {
    for (const AnimationEvent& e : clip->events)
      if (e.time > from && e.time <= to) Fire(e);
    return;
  }
  // Looping: every pass over an event time between from and to fires it (a few passes at most per frame).
  float base = std::floor(std::max(from, 0.0f) / length) * length;
  for (int pass = 0; pass < 8 && base <= to; ++pass, base += length)
    for (const AnimationEvent& e : clip->events) {
      float t = base + e.time;
      if (t > from && t <= to) Fire(e);
    }
}

void Animator::Advance(float deltaTime) {
  if (!controller || current < 0 || controller->states.empty()) return;
  if (!bound) Bind();
  const float dt = deltaTime * speed;
  const AnimatorState& state = controller->states[static_cast<size_t>(current)];
  StateWeights(current, weights);
  float from = phase;
  // With a 2 s pass and both speeds at 1, a step of 0.1 s adds 0.05. For a blend the length
  // follows the weights of this update.
  phase += dt * state.speed / StateLength(current, weights);
  FireEvents(current, weights, from, phase);
  // The outgoing state keeps moving during the fade but fires no events. The fade runs on dt, so
  // the animator's speed scales it and the state's own speed does not.
  if (previous >= 0) {
    fadeElapsed += dt;
    StateWeights(previous, previousWeights);
    previousPhase += dt * controller->states[static_cast<size_t>(previous)].speed / StateLength(previous, previousWeights);
    if (fadeElapsed >= fadeDuration) {
      previous = -1;
      // IsInTransition reads fadeDuration, so it must be cleared along with previous.
      fadeDuration = 0;
    }
  }
  const float normalized = CurrentNormalizedTime();
  const std::string& stateName = state.name;
  // The list order is the priority: the first transition that qualifies is taken, and the rest
  // wait for a later update.
  for (const AnimatorTransition& t : controller->transitions) {
    bool any = t.from.empty() || t.from == "Any";
    if (!(any || t.from == stateName)) continue;
    // Without this, a transition from any state would restart its own target for as long as its
    // conditions held.
    if (any && t.to == stateName) continue;
    if (!ConditionsMet(t, normalized)) continue;
    int to = controller->FindState(t.to);
    if (to < 0) continue;
    // Comes after the target is found, so a transition to an unknown state leaves its triggers
    // set.
    ConsumeTriggers(t);
    StartState(to, t.duration);
    break;
  }
  ApplyPose();
}

void Animator::SamplePose(int state, const std::vector<float>& w, float at, std::vector<Sample>& out) const {
  out.clear();
  if (state < 0 || static_cast<size_t>(state) >= bindings.size()) return;
  const StateBinding& binding = bindings[static_cast<size_t>(state)];
  // A state that has just started has a phase slightly below 0.
  at = std::max(0.0f, at);
  for (const Channel& ch : binding.channels) {
    Transform* target = ch.target.Get();
    if (!target) continue;
    Sample sample{target, ch.property};
    float total = 0;
    int used = 0;
    Vector3 sum(0);
    Quaternion q(0, 0, 0, 0);
    for (size_t m = 0; m < ch.curves.size() && m < w.size(); ++m) {
      const AnimationCurve3* curve = ch.curves[m];
      if (!curve || w[m] <= 0) continue;
      const AnimationClip* clip = binding.clips[m];
      // At 1.25 passes of a 2 s clip, a looping clip samples 0.5 s and any other holds its end at
      // 2 s.
      const float seconds = clip->loop ? std::fmod(at * clip->length, clip->length) : std::min(at, 1.0f) * clip->length;
      const Vector3 v = curve->Sample(seconds);
      sample.value = v;
      if (ch.property == AnimatedProperty::LocalRotation) {
        Quaternion r = math::Euler(v);
        if (used > 0 && glm::dot(q, r) < 0) r = -r;  // the same hemisphere, so the mean is the short way
        q += r * w[m];
        sample.rotation = math::Euler(v);
      } else {
        sum += v * w[m];
      }
      total += w[m];
      ++used;
    }
    // No motion with weight moves this channel, so the transform keeps what it has instead of
    // being set to zero.
    if (used == 0) continue;
    // A single motion keeps its exact value. For several, the sum is divided by the weights that
    // took part: 2 at weight 0.5 and 4 at weight 0.3 give 2.2 / 0.8 = 2.75, so a motion without
    // this curve does not pull the value toward 0.
    if (used > 1) {
      if (ch.property == AnimatedProperty::LocalRotation)
        sample.rotation = glm::normalize(q);
      else
        sample.value = sum / total;
    }
    out.push_back(sample);
  }
}

void Animator::ApplyPose() {
  // A base layer weight of 0 only stops the writing of transforms; time, events and transitions go
  // on.
  if (current < 0 || bindings.empty() || GetLayerWeight(0) <= 0) return;
  auto apply = [](const Sample& s) {
    switch (s.property) {
      case AnimatedProperty::LocalPosition: s.target->SetLocalPosition(s.value); break;
      case AnimatedProperty::LocalRotation: s.target->SetLocalRotation(s.rotation); break;
      case AnimatedProperty::LocalScale: s.target->SetLocalScale(s.value); break;
    }
  };
  StateWeights(current, weights);  // a transition of this update may have changed the states
  SamplePose(current, weights, phase, pose);
  if (previous < 0 || fadeDuration <= 0) {
    for (const Sample& s : pose) apply(s);
    return;
  }
  // At 0.1 s of a 0.4 s fade, w is 0.25, so a position going from 0 to 8 is written as 2. On the
  // update that starts the fade, w is 0 and shared channels still show the outgoing pose.
  const float w = math::Clamp01(fadeElapsed / fadeDuration);
  StateWeights(previous, previousWeights);
  SamplePose(previous, previousWeights, previousPhase, previousPose);
  // Goes through the new state's channels only. One that the outgoing state lacks takes its new
  // value at once, and one that only the outgoing state moves is no longer written.
  for (Sample& s : pose) {
    for (const Sample& p : previousPose)
      if (p.target == s.target && p.property == s.property) {
        if (s.property == AnimatedProperty::LocalRotation)
          s.rotation = glm::slerp(p.rotation, s.rotation, w);
        else
          s.value = p.value + (s.value - p.value) * w;
        break;
      }
    apply(s);
  }
}

}  // namespace engine
