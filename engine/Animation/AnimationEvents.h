#pragma once
// Handlers of animation events by class and function name. A component class registers the functions
// that clips may call, once, from a static initialiser:
//   static const bool events = engine::RegisterAnimationEvent<AnimationManager>("StepSound", &AnimationManager::StepSound);
// An Animator resolves the names of its clips' events against the components of its object when it
// starts, so no name is looked up while playing.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animation/AnimationClip.h"

namespace engine {

class Component;

class AnimationEvents {
 public:
  using Handler = std::function<void(Component*, const AnimationEvent&)>;
  static void Register(const void* typeKey, std::string_view function, Handler handler);
  // Every handler for function registered by the type of component (empty when none).
  static const Handler* Find(const void* typeKey, std::string_view function);
};

namespace detail {
template <class T>
const void* TypeKey();
}

template <class T>
bool RegisterAnimationEvent(std::string_view function, void (T::*method)()) {
  AnimationEvents::Register(detail::TypeKey<T>(), function,
                            [method](Component* c, const AnimationEvent&) { (static_cast<T*>(c)->*method)(); });
  return true;
}
template <class T>
bool RegisterAnimationEvent(std::string_view function, void (T::*method)(int)) {
  AnimationEvents::Register(detail::TypeKey<T>(), function, [method](Component* c, const AnimationEvent& e) {
    (static_cast<T*>(c)->*method)(e.intParameter);
  });
  return true;
}
template <class T>
bool RegisterAnimationEvent(std::string_view function, void (T::*method)(float)) {
  AnimationEvents::Register(detail::TypeKey<T>(), function, [method](Component* c, const AnimationEvent& e) {
    (static_cast<T*>(c)->*method)(e.floatParameter);
  });
  return true;
}
template <class T>
bool RegisterAnimationEvent(std::string_view function, void (T::*method)(const std::string&)) {
  AnimationEvents::Register(detail::TypeKey<T>(), function, [method](Component* c, const AnimationEvent& e) {
    (static_cast<T*>(c)->*method)(e.stringParameter);
  });
  return true;
}

}  // namespace engine
