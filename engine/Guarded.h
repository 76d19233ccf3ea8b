#pragma once
// The frame guard: game code called by the engine (hooks, per-frame callbacks, delayed actions, trigger,
// pointer and animation events) runs inside Guarded, so an exception it throws is logged with the object it
// belongs to and the frame goes on. Nothing throws across a frame.
#include <string_view>

namespace engine {

class Object;
class Component;

namespace detail {
// Logs the exception in flight: "Exception in <what> of '<name>': <message>" (or "Unknown exception in ..."),
// with context as the entry's object.
void LogCallbackException(std::string_view what, std::string_view name, const Object* context);
// The same, named after the component's object (looked up only when something was thrown).
void LogCallbackException(std::string_view what, const Component& c);
}  // namespace detail

// Runs f; false (after logging) when it threw. name is the object's name as the log shows it.
template <class F>
bool Guarded(const Object* context, std::string_view name, std::string_view what, F&& f) {
  try {
    f();
    return true;
  } catch (...) {
    detail::LogCallbackException(what, name, context);
    return false;
  }
}

// The same for a callback of component c, named after its object. Costs nothing until f throws: the
// per-frame dispatch runs every callback through it.
template <class F>
bool Guarded(const Component& c, std::string_view what, F&& f) {
  try {
    f();
    return true;
  } catch (...) {
    detail::LogCallbackException(what, c);
    return false;
  }
}

}  // namespace engine
