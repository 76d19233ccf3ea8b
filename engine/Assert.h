#pragma once
// Assertions for the engine's own invariants (the dispatch lock, swap-remove indices, tween slot
// generations, the handle table). They sit beside the fail-soft paths, never in their place: bad data and
// misuse are logged and answered neutrally; an assertion says the engine itself is wrong.
//
// OVITRON_ASSERT(condition) is compiled in debug builds (no NDEBUG) or when OVITRON_ENABLE_ASSERT is
// defined, and compiled out otherwise (the condition is not evaluated). A failed assertion calls the
// handler: the default one logs the expression with its file and line as an error and aborts; tools and
// tests may install their own (SetAssertHandler). A handler that returns lets the code go on.
#include <functional>

namespace engine {

// Receives the failed expression's text, its file and line.
using AssertHandler = std::function<void(const char* expression, const char* file, int line)>;

// Installs handler and returns the one it replaces; an empty handler restores the default.
AssertHandler SetAssertHandler(AssertHandler handler);

namespace detail {
void AssertFailed(const char* expression, const char* file, int line);
}

}  // namespace engine

#if !defined(NDEBUG) || defined(OVITRON_ENABLE_ASSERT)
#define OVITRON_ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : ::engine::detail::AssertFailed(#condition, __FILE__, __LINE__))
#else
#define OVITRON_ASSERT(condition) static_cast<void>(sizeof(static_cast<bool>(condition)))
#endif
