#include "engine/Guarded.h"

#include <exception>
#include <string>

#include "engine/Debug.h"

namespace engine {

void detail::LogCallbackException(std::string_view what, std::string_view name, const Object* context) {
  const std::string where = std::string(what) + " of '" + std::string(name) + "'";
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError("Exception in " + where + ": " + e.what(), context);
  } catch (...) {
    Debug::LogError("Unknown exception in " + where, context);
  }
}

}  // namespace engine
