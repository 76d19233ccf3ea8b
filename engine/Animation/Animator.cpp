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

void Animator::Awake() {
  params.clear();
  if (!controller) return;
  for (const AnimatorParameterDef& d : controller->parameters)
    params[d.name] = Param{d.type, d.defaultFloat, d.defaultInt, d.defaultBool, 0};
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
  if (auto* sys = gameObject->world->GetSystem<AnimatorSystem>()) sys->Remove(this);
}

Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type, bool warn) {
  auto it = params.find(std::string(name));
  if (it != params.end() && it->second.type == type) return &it->second;
  if (warn) {
    std::string key = std::string(TypeWord(type)) + ":" + std::string(name);
    if (std::find(warned.begin(), warned.end(), key) == warned.end()) {
      warned.push_back(key);
      Debug::LogWarning("Animator on '" + gameObject->name + "' has no " + TypeWord(type) + " parameter '" +
                        std::string(name) + "'");
    }
  }
  return nullptr;
}

const Animator::Param* Animator::FindParam(std::string_view name) const {
  auto it = params.find(std::string(name));
  return it == params.end() ? nullptr : &it->second;
}

bool Animator::HasParameter(std::string_view name) const { return FindParam(name) != nullptr; }

void Animator::SetFloat(std::string_view name, float value) {
  if (Param* p = FindParam(name, AnimatorParameterType::Float, true)) p->f = value;
}
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  if (Param* p = FindParam(name, AnimatorParameterType::Float, true))
    p->f = dampTime <= 0 ? value : math::SmoothDamp(p->f, value, p->velocity, dampTime, deltaTime);
}
float Animator::GetFloat(std::string_view name) const {
  const Param* p = FindParam(name);
  return p && p->type == AnimatorParameterType::Float ? p->f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (Param* p = FindParam(name, AnimatorParameterType::Int, true)) p->i = value;
}
int Animator::GetInteger(std::string_view name) const {
  const Param* p = FindParam(name);
  return p && p->type == AnimatorParameterType::Int ? p->i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (Param* p = FindParam(name, AnimatorParameterType::Bool, true)) p->b = value;
}
bool Animator::GetBool(std::string_view name) const {
  const Param* p = FindParam(name);
  return p && (p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger) && p->b;
}
void Animator::SetTrigger(std::string_view name) {
  if (Param* p = FindParam(name, AnimatorParameterType::Trigger, true)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = FindParam(name, AnimatorParameterType::Trigger, true)) p->b = false;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0) return;
  if (static_cast<size_t>(layer) >= layerWeights.size()) layerWeights.resize(static_cast<size_t>(layer) + 1, 0.0f);
  layerWeights[static_cast<size_t>(layer)] = math::Clamp01(weight);
}
float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && static_cast<size_t>(layer) < layerWeights.size() ? layerWeights[static_cast<size_t>(layer)] : 0.0f;
}

const std::string& Animator::CurrentStateName() const {
  static const std::string none;
  return controller && current >= 0 ? controller->states[static_cast<size_t>(current)].name : none;
}

const AnimationClip* Animator::ClipOf(int state) const {
  if (!controller || state < 0 || static_cast<size_t>(state) >= controller->states.size()) return nullptr;
  return controller->states[static_cast<size_t>(state)].clip;
}

float Animator::CurrentNormalizedTime() const {
  const AnimationClip* clip = ClipOf(current);
  float length = clip ? clip->length : 1.0f;
  return std::max(0.0f, time) / length;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!controller) return;
  int s = controller->FindState(std::string(stateName));
  if (s < 0) {
    Debug::LogWarning("Animator on '" + gameObject->name + "' has no state '" + std::string(stateName) + "'");
    return;
  }
  StartState(s, 0);
  const AnimationClip* clip = ClipOf(s);
  time = math::Clamp01(normalizedTime) * (clip ? clip->length : 1.0f);
}

void Animator::StartState(int state, float fade) {
  previous = fade > 0 ? current : -1;
  previousTime = time;
  current = state;
  time = -1e-6f;  // events at 0 fire on the first advance
  fadeDuration = std::max(0.0f, fade);
  fadeElapsed = 0;
}

void Animator::Bind() {
  bound = true;
  bindings.assign(controller->states.size(), {});
  eventTargets.clear();
  for (size_t s = 0; s < controller->states.size(); ++s) {
    const AnimationClip* clip = controller->states[s].clip;
    if (!clip) continue;
    for (const AnimationCurve3& c : clip->curves) {
      Transform* target = c.path.empty() ? transform : transform->Find(c.path);
      if (!target) {
        Debug::LogWarning("Animator on '" + gameObject->name + "': clip '" + clip->name + "' moves '" + c.path +
                          "', which is not a child; ignored");
        continue;
      }
      bindings[s].push_back({target, &c});
    }
    for (const AnimationEvent& e : clip->events) {
      if (eventTargets.count(e.functionName)) continue;
      std::vector<EventTarget>& targets = eventTargets[e.functionName];
      for (const auto& comp : gameObject->Components())
        if (const AnimationEvents::Handler* h = AnimationEvents::Find(comp->TypeKey(), e.functionName))
          targets.push_back({comp.get(), h});
      if (targets.empty())
        Debug::LogWarning("Animator on '" + gameObject->name + "': no component takes the event '" + e.functionName +
                          "' of clip '" + clip->name + "'");
    }
  }
}

bool Animator::ConditionsMet(const AnimatorTransition& t, float normalizedTime) const {
  if (t.conditions.empty() && !t.hasExitTime) return false;
  if (t.hasExitTime && normalizedTime < t.exitTime) return false;
  for (const AnimatorCondition& c : t.conditions) {
    const Param* p = FindParam(c.parameter);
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

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    auto it = params.find(c.parameter);
    if (it != params.end() && it->second.type == AnimatorParameterType::Trigger) it->second.b = false;
  }
}

void Animator::FireEvents(int state, float from, float to) {
  const AnimationClip* clip = ClipOf(state);
  if (!clip || clip->events.empty() || to <= from) return;
  const float length = clip->length;
  auto fire = [&](const AnimationEvent& e) {
    auto it = eventTargets.find(e.functionName);
    if (it == eventTargets.end()) return;
    for (EventTarget& t : it->second)
      if (Component* c = t.component.Get()) Guarded(*c, e.functionName, [&] { (*t.handler)(c, e); });
  };
  if (!clip->loop) {
    for (const AnimationEvent& e : clip->events)
      if (e.time > from && e.time <= to) fire(e);
    return;
  }
  // Looping: every pass over an event time between from and to fires it (a few passes at most per frame).
  float base = std::floor(std::max(from, 0.0f) / length) * length;
  for (int pass = 0; pass < 8 && base <= to; ++pass, base += length)
    for (const AnimationEvent& e : clip->events) {
      float t = base + e.time;
      if (t > from && t <= to) fire(e);
    }
}

void Animator::Advance(float deltaTime) {
  if (!controller || current < 0 || controller->states.empty()) return;
  if (!bound) Bind();
  const float dt = deltaTime * speed;
  const AnimatorState& state = controller->states[static_cast<size_t>(current)];
  float from = time;
  time += dt * state.speed;
  FireEvents(current, from, time);
  if (previous >= 0) {
    fadeElapsed += dt;
    previousTime += dt * controller->states[static_cast<size_t>(previous)].speed;
    if (fadeElapsed >= fadeDuration) {
      previous = -1;
      fadeDuration = 0;
    }
  }
  const float normalized = CurrentNormalizedTime();
  const std::string& name = state.name;
  for (const AnimatorTransition& t : controller->transitions) {
    bool any = t.from.empty() || t.from == "Any";
    if (!(any || t.from == name)) continue;
    if (any && t.to == name) continue;
    if (!ConditionsMet(t, normalized)) continue;
    int to = controller->FindState(t.to);
    if (to < 0) continue;
    ConsumeTriggers(t);
    StartState(to, t.duration);
    break;
  }
  ApplyPose();
}

void Animator::ApplyPose() {
  if (current < 0 || bindings.empty() || GetLayerWeight(0) <= 0) return;
  auto sampleTime = [this](int state, float t) {
    const AnimationClip* clip = ClipOf(state);
    if (!clip) return 0.0f;
    t = std::max(0.0f, t);
    return clip->loop ? std::fmod(t, clip->length) : std::min(t, clip->length);
  };
  auto apply = [](Transform* target, AnimatedProperty prop, const Vector3& v) {
    switch (prop) {
      case AnimatedProperty::LocalPosition: target->SetLocalPosition(v); break;
      case AnimatedProperty::LocalRotation: target->SetLocalRotation(math::Euler(v)); break;
      case AnimatedProperty::LocalScale: target->SetLocalScale(v); break;
    }
  };
  const float t = sampleTime(current, time);
  if (previous < 0 || fadeDuration <= 0) {
    for (const Binding& b : bindings[static_cast<size_t>(current)])
      if (Transform* target = b.target.Get()) apply(target, b.curve->property, b.curve->Sample(t));
    return;
  }
  const float w = math::Clamp01(fadeElapsed / fadeDuration);
  const float tp = sampleTime(previous, previousTime);
  for (const Binding& b : bindings[static_cast<size_t>(current)]) {
    Transform* target = b.target.Get();
    if (!target) continue;
    Vector3 to = b.curve->Sample(t);
    Vector3 fromValue = to;
    for (const Binding& pb : bindings[static_cast<size_t>(previous)])
      if (pb.target.Get() == target && pb.curve->property == b.curve->property) {
        fromValue = pb.curve->Sample(tp);
        break;
      }
    if (b.curve->property == AnimatedProperty::LocalRotation)
      target->SetLocalRotation(glm::slerp(math::Euler(fromValue), math::Euler(to), w));
    else
      apply(target, b.curve->property, fromValue + (to - fromValue) * w);
  }
}

}  // namespace engine
