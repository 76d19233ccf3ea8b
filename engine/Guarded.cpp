/*
 * Logs the exception being handled as an error; the Component overload just picks the name to
 * show.
 */
#include "engine/Guarded.h"

#include <exception>
#include <string>

#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace engine {

void detail::LogCallbackException(std::string_view what, std::string_view name, const Object* context) {
  const std::string where = std::string(what) + " of '" + std::string(name) + "'";
  try {
    // Throws the caught exception again to learn its type, so this must run inside a catch block:
    // with none in flight, a bare throw ends in std::terminate.
    throw;
  } catch (const std::exception& e) {
    Debug::LogError("Exception in " + where + ": " + e.what(), context);
  } catch (...) {
    Debug::LogError("Unknown exception in " + where, context);
  }
}

void detail::LogCallbackException(std::string_view what, const Component& c) {
  LogCallbackException(what, c.gameObject ? c.gameObject->name : c.name, &c);
}

}  // namespace engine
