/*
 * Routes failed assertions to one process-wide handler, or logs and aborts while that handler is
 * empty.
 */
#include "engine/Assert.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/Debug.h"

namespace engine {

namespace {
// The function-local static is built on first use, so assertions can already fail during static
// initialisation.
AssertHandler& Handler() {
  static AssertHandler handler;
  return handler;
}
}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) { return std::exchange(Handler(), std::move(handler)); }

void detail::AssertFailed(const char* expression, const char* file, int line) {
  if (const AssertHandler& handler = Handler()) {
    handler(expression, file, line);
    return;
  }
  Debug::LogError(std::string("Assertion failed: ") + expression + " (" + file + ":" + std::to_string(line) + ")");
  std::abort();
}

}  // namespace engine
