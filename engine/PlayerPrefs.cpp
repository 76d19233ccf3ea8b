/*
 * Keeps the store choice in per-Runtime state and resolves it on each Store call, so a SetStore
 * takes effect from the next access.
 */
#include "engine/PlayerPrefs.h"

#include "engine/Runtime.h"

namespace engine {
namespace {

struct PrefsState {
  KeyValueStore builtIn;
  KeyValueStore* current = nullptr;  // nullptr: the built-in store
};
PrefsState& S() { return Runtime::State<PrefsState>(); }

}  // namespace

KeyValueStore& PlayerPrefs::Store() {
  PrefsState& s = S();
  return s.current ? *s.current : s.builtIn;
}

void PlayerPrefs::SetStore(KeyValueStore* store) { S().current = store; }

}  // namespace engine
